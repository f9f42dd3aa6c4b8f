// The file runs of the Hokkaido tool and its parameter files.
#include "tools/hokkaido/frmD.h"

#include "core/parfile.h"

bool frmD::prepareDatumParForPoint() { return true; }
void frmD::runHokkaidoFile() {}
void frmD::keisan2() {}
void frmD::keisan3() {}
void frmD::keisan5() {}
void frmD::chooseHokkaidoDatumPar() {}
void frmD::chooseHokkaidoCrustalPar() {}
void frmD::leaveHokkaidoTool() { close(); }
void frmD::leaving() { host().restoreMainParFile(core::parPath); }
