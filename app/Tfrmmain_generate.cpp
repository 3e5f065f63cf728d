// The two generators of the main window.
#include "app/Tfrmmain.h"

void Tfrmmain::N15Click() {}
void Tfrmmain::N16Click() {}
