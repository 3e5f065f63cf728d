/*
 * Each step's text and legend are built from n alone; the 200000 repeated characters make each
 * saved text large.
 */
#include "app/support/WindowWorker.h"

namespace vorlane::windowtest {

QString WorkerText(int n)
{
    return QStringLiteral("第%1次保存\r\n").arg(n) + QString(200000, u'文') + QStringLiteral("\r\n第%1次结束").arg(n);
}

QString WorkerLegendText(int n)
{
    return QStringLiteral("%1、部件%1；%2、螺栓。").arg(n).arg(n + 1);
}

}  // namespace vorlane::windowtest
