// Start-up of the window; the status-bar link's handlers forward to its NewsLink.
#include "app/Tfrmmain.h"

#include "app/NewsLink.h"

#include <QApplication>

using namespace vorlane;

void Tfrmmain::FormCreate()
{
    LinkLabel2->fetch(m_services.feedAddress, m_services.feedLimits);
    setWindowTitle(QApplication::applicationName());
}

void Tfrmmain::Timer1Timer()
{
    LinkLabel2->showDrawnEntry();
}

void Tfrmmain::LinkLabel1LinkClick(const QString& address)
{
    LinkLabel2->openAddress(address);
}

const LinkSlots& Tfrmmain::adstr() const
{
    return LinkLabel2->entries();
}
