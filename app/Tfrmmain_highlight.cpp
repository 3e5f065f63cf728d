// Highlighting and name capture commands of the main window.
#include "app/Tfrmmain.h"

void Tfrmmain::HLListView1() {}
void Tfrmmain::HLListView2() {}
void Tfrmmain::ListView1Click() { HLListView1(); }
void Tfrmmain::ListView1SelectItem() { HLListView1(); }
void Tfrmmain::ListView2Click() { HLListView2(); }
void Tfrmmain::ListView2SelectItem() { HLListView2(); }
void Tfrmmain::ListView2KeyDown(int) {}
void Tfrmmain::N11Click() {}
void Tfrmmain::N14Click() {}
