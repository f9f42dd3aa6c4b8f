// Save and print of the Hokkaido tool's list.
#include "tools/hokkaido/frmD.h"

void frmD::saveHokkaidoResult() {}
void frmD::printHokkaidoResult() {}
