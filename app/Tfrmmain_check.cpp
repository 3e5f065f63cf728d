// The check run of the main window.
#include "app/Tfrmmain.h"

void Tfrmmain::BitBtn1Click() {}
