// beginScreenVisit and endScreenVisit.
#include "editor/screen_visit.h"

#include "editor/diagram.h"
#include "editor/editor_state.h"
#include "editor/pen.h"
#include "platform/graphics.h"
#include "session/program_engine.h"
#include "ui/screen_state.h"

namespace trox {

ScreenVisit beginScreenVisit() {
  if (pen.penActive) penEnd();
  const ModelStore& model = programEngine().modelStore;
  ScreenVisit visit;
  visit.editorScreen = saveAreaAlways(0, 0, screenState.maxX, screenState.maxY);
  visit.diagramBottom = editor.diagramBottom;
  visit.originX = model.originX;
  visit.originY = model.originY;
  visit.cursorX = screenState.cursorX;
  visit.cursorY = screenState.cursorY;
  editor.diagramBottom = int16_t(screenState.panelTop - 1);
  return visit;
}

void endScreenVisit(ScreenVisit& visit, bool redraw) {
  ModelStore& model = programEngine().modelStore;
  editor.diagramBottom = visit.diagramBottom;
  putSaved(visit.editorScreen, 0, 0, copyPut);
  releaseImage(visit.editorScreen);
  const bool moved = model.originX != visit.originX || model.originY != visit.originY ||
                     screenState.cursorX != visit.cursorX || screenState.cursorY != visit.cursorY;
  if (redraw || model.modelChanged || moved) {
    // The cursor of the kept picture is at the old place: redraw so that the picture and the
    // cursor agree.
    model.originX = visit.originX;
    model.originY = visit.originY;
    redrawDiagram();
  }
}

}  // namespace trox
