#pragma once

#include "core/text/Names.h"

#include <QStringView>

namespace vorlane::findings {

// True when two names written with the same reference sign name different
// parts, or one part in two wordings, rather than one part in a short and a
// long form. A verb before either is left out (穿设太阳轮 is 太阳轮); then
// neither ends with the other, and either they share fewer than two final
// letters (承托板, 托盘), or they also start alike (接收器磁屏蔽构件,
// 接收器屏蔽构件), or the letters before their common end are both
// qualifiers (第一连杆, 第二连杆; 上盖板, 下盖板; 进水管, 出水管) or both
// letters or digits of a designation (LED光源, UV光源), or they are two
// ideographs, no qualifier, before an ending of two that is no part of an
// owner (操作面板, 控制面板; not 底座外表面, 壳体外表面).
bool NamesConflict(QStringView a, QStringView b);

}  // namespace vorlane::findings
