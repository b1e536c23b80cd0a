// The trox executable: the program run through the platform.
#include "app/trox_main.h"
#include "platform/platform_main.h"

int main(int argc, char** argv) { return trox::runPlatform(argc, argv, trox::troxMain); }
