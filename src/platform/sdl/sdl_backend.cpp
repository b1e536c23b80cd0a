// The SDL2 window backend: the screen in a window (640 x 400 times the scale), keyboard events
// as BIOS keys, the speaker as a square wave, events pumped whenever the program polls or waits.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/platform_main.h"
#include "platform/screen.h"

namespace trox {

namespace {

constexpr int windowWidth = 640;
constexpr int windowHeight = 400;
constexpr uint32_t frameIntervalMs = 15;  // at most about 66 frames a second
constexpr uint32_t pumpIntervalMs = 2;    // tight polling loops look at events this often
constexpr uint32_t sleepSliceMs = 5;
constexpr uint32_t blinkHalfPeriodMs = 267;  // text cursor and blinking characters
constexpr int audioRate = 22050;
constexpr int16_t audioAmplitude = 2500;

// The window's own surface is drawn directly (no renderer): a 640 x 400 picture needs no GPU,
// and one copy less keeps a frame well under 2 ms. Larger scales go through `frame`.
struct SdlWindow {
  SDL_Window* window = nullptr;
  SDL_Surface* frame = nullptr;  // 640 x 400 XRGB, for scaled windows and odd surface formats
  SDL_AudioDeviceID audio = 0;
  int scale = 1;
  uint64_t lastFrameTicks = 0;
  uint64_t lastPumpTicks = 0;
  bool forceFrame = true;
  bool closing = false;  // the close handler is running
};
SdlWindow sdl;

std::atomic<uint32_t> toneHz{0};
uint32_t audioPhase = 0;

void squareWave(void*, Uint8* stream, int bytes) {
  int16_t* samples = reinterpret_cast<int16_t*>(stream);
  int count = bytes / 2;
  uint32_t hz = toneHz.load();
  for (int i = 0; i < count; ++i) {
    if (hz == 0) {
      samples[i] = 0;
      continue;
    }
    audioPhase = (audioPhase + hz) % audioRate;
    samples[i] = audioPhase * 2 < uint32_t(audioRate) ? audioAmplitude : int16_t(-audioAmplitude);
  }
}

void openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec want{}, have{};
  want.freq = audioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = squareWave;
  sdl.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (sdl.audio != 0) SDL_PauseAudioDevice(sdl.audio, 0);
}

KeyModifiers modifiersOf(Uint16 mod) {
  KeyModifiers m;
  m.alt = (mod & KMOD_ALT) != 0;
  m.ctrl = (mod & KMOD_CTRL) != 0;
  m.shift = (mod & KMOD_SHIFT) != 0;
  m.numLock = (mod & KMOD_NUM) != 0;
  return m;
}

void handleEvent(const SDL_Event& event, KeyQueue& keys) {
  switch (event.type) {
    case SDL_QUIT:
      // A second close while the handler still runs (it may ask the user) is ignored.
      if (!sdl.closing) {
        sdl.closing = true;
        struct ClosingDone {
          ~ClosingDone() { sdl.closing = false; }
        } done;
        runCloseHandler();
      }
      break;
    case SDL_KEYDOWN: {
      BiosKey key;
      if (translateSdlKey(event.key.keysym.sym, modifiersOf(event.key.keysym.mod), key))
        pushKey(keys, key);
      break;
    }
    case SDL_TEXTINPUT: {
      BiosKey typed[SDL_TEXTINPUTEVENT_TEXT_SIZE];
      int count = typedTextToKeys(event.text.text, typed, SDL_TEXTINPUTEVENT_TEXT_SIZE);
      for (int i = 0; i < count; ++i) pushKey(keys, typed[i]);
      break;
    }
    case SDL_WINDOWEVENT:
      sdl.forceFrame = true;
      break;
    default:
      break;
  }
}

void pumpNow(KeyQueue& keys) {
  sdl.lastPumpTicks = SDL_GetTicks64();
  SDL_Event event;
  while (SDL_PollEvent(&event)) handleEvent(event, keys);
}

class SdlBackend final : public Backend {
 public:
  void present(const Screen& screen) override {
    uint64_t ticks = SDL_GetTicks64();
    if (!sdl.forceFrame && ticks - sdl.lastFrameTicks < frameIntervalMs) return;
    presentSdlFrame(screen);
  }

  void pumpEvents(KeyQueue& keys) override {
    if (SDL_GetTicks64() - sdl.lastPumpTicks >= pumpIntervalMs) pumpNow(keys);
  }

  uint64_t nowMs() override {
    using namespace std::chrono;
    int64_t utcMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::time_t seconds = std::time_t(utcMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return uint64_t(utcMs + int64_t(local.tm_gmtoff) * 1000);
  }

  void sleepMs(uint32_t ms) override {
    uint64_t deadline = SDL_GetTicks64() + ms;
    for (;;) {
      pumpNow(keyboard.queue);
      present(currentScreen());
      uint64_t now = SDL_GetTicks64();
      if (now >= deadline) return;
      uint64_t left = deadline - now;
      SDL_Delay(uint32_t(left < sleepSliceMs ? left : sleepSliceMs));
    }
  }

  void tone(uint32_t hz) override { toneHz.store(hz); }

  [[noreturn]] void quit(int exitCode) override { throw ProgramEnd{exitCode}; }
};
SdlBackend sdlBackend;

bool isVirtualDriver(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace

Backend* startSdl(const SdlOptions& options, std::string& error) {
  const char* noDisplay =
      "no display for the window. Run on a desktop (DISPLAY or WAYLAND_DISPLAY set), under a "
      "virtual X server (xvfb-run trox), or without a window: trox --headless --keys FILE";
  // The native window framebuffer (XShm on X11); SDL's default emulates it through a
  // renderer, which on machines without a GPU costs over a millisecond a frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string(noDisplay) + " (" + SDL_GetError() + ")";
    return nullptr;
  }
  // SDL quietly falls back to its offscreen driver when there is no display; a window nobody
  // sees would leave the user waiting, so that is only taken when asked for by name.
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  bool askedByName = asked != nullptr && driver != nullptr && std::strcmp(asked, driver) == 0;
  if (isVirtualDriver(driver) && !options.allowOffscreen && !askedByName) {
    SDL_Quit();
    error = noDisplay;
    return nullptr;
  }
  int scale = options.scale < 1 ? 1 : options.scale;
  sdl = SdlWindow{};
  sdl.scale = scale;
  sdl.window = SDL_CreateWindow("TROX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                windowWidth * scale, windowHeight * scale, SDL_WINDOW_SHOWN);
  if (sdl.window != nullptr)
    sdl.frame =
        SDL_CreateRGBSurfaceWithFormat(0, windowWidth, windowHeight, 32, SDL_PIXELFORMAT_XRGB8888);
  if (sdl.window == nullptr || sdl.frame == nullptr ||
      SDL_GetWindowSurface(sdl.window) == nullptr) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    stopSdl();
    return nullptr;
  }
  SDL_StartTextInput();
  openAudio();  // without an audio device the speaker stays silent; the sound log still records
  toneHz.store(0);
  return &sdlBackend;
}

void stopSdl() {
  if (sdl.audio != 0) SDL_CloseAudioDevice(sdl.audio);
  if (sdl.frame != nullptr) SDL_FreeSurface(sdl.frame);
  if (sdl.window != nullptr) SDL_DestroyWindow(sdl.window);
  sdl = SdlWindow{};
  SDL_Quit();
}

void presentSdlFrame(const Screen& screen) {
  if (sdl.window == nullptr) return;
  SDL_Surface* surface = SDL_GetWindowSurface(sdl.window);
  if (surface == nullptr) return;
  uint64_t ticks = SDL_GetTicks64();
  Screen shown = screen;
  shown.cursorBlinkOn = (ticks / blinkHalfPeriodMs) % 2 == 0;
  bool direct = surface->w == windowWidth && surface->h == windowHeight &&
                surface->pitch == windowWidth * 4 && surface->format->BytesPerPixel == 4 &&
                surface->format->Rmask == 0xFF0000 && surface->format->Gmask == 0x00FF00 &&
                surface->format->Bmask == 0x0000FF;
  if (direct) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    renderScreen(shown, false, static_cast<uint32_t*>(surface->pixels));
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    renderScreen(shown, false, static_cast<uint32_t*>(sdl.frame->pixels));
    SDL_BlitScaled(sdl.frame, nullptr, surface, nullptr);
  }
  SDL_UpdateWindowSurface(sdl.window);
  sdl.lastFrameTicks = ticks;
  sdl.forceFrame = false;
}

void simulateSdlKey(int32_t sdlKey, KeyModifiers modifiers) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.sym = sdlKey;
  event.key.keysym.mod =
      Uint16((modifiers.alt ? KMOD_LALT : 0) | (modifiers.ctrl ? KMOD_LCTRL : 0) |
             (modifiers.shift ? KMOD_LSHIFT : 0) | (modifiers.numLock ? KMOD_NUM : 0));
  SDL_PushEvent(&event);
}

void simulateSdlText(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
  SDL_PushEvent(&event);
}

void simulateSdlClose() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

}  // namespace trox
