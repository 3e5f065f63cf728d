// Start-up of the window and the rotating status-bar link.
#include "app/Tfrmmain.h"

#include <QApplication>
#include <QLabel>

void Tfrmmain::FormCreate()
{
    setWindowTitle(QApplication::applicationName());
}

void Tfrmmain::Timer1Timer() {}
void Tfrmmain::LinkLabel1LinkClick(const QString&) {}
void Tfrmmain::StoreLinks(const std::array<QString, 10>& entries)
{
    adstr = entries;
}
