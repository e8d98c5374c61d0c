#pragma once

// `brimvale shot`: draws one frame offscreen (GL ES 2.0 through EGL) and writes it as PNG.
int runShotCommand(int argc, char** argv, int first);
