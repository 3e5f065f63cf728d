// Legend import, export and editing commands of the main window.
#include "app/Tfrmmain.h"

void Tfrmmain::SpeedButton1Click() {}
void Tfrmmain::N1Click() {}
void Tfrmmain::N10Click() {}
void Tfrmmain::N6Click() {}
void Tfrmmain::N5Click() {}
void Tfrmmain::N8Click() {}
void Tfrmmain::N12Click() {}
void Tfrmmain::ListView2ColumnClick(int) {}
