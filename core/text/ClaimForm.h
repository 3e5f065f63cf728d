#pragma once

#include <QStringView>

namespace vorlane {

// How a claim starts: its number and mark at a line start (「1.」, 「1 .」,
// 「1、」, 「1．」) and the words it opens with (「一种」, 「根据」, 「如」 …).

struct ClaimNumber {
    int number = 0;
    qsizetype begin = 0;  // the digits, 0-based [begin, end)
    qsizetype end = 0;
    qsizetype body = 0;  // after the mark
};

// A claim number at `at`: 1 to 5 digits, blanks, a mark, and no digit after
// it (「1.5」 is no claim).
bool ReadClaimNumber(QStringView text, qsizetype at, ClaimNumber& number);

// True when the text from `at` (blanks skipped) opens a claim: 一种, 一个,
// 一套, 根据, 如, 按照, 依据, 基于, 权利要求, 用于, 使用, 在.
bool OpensClaim(QStringView text, qsizetype at);

// True when it opens an independent claim: 一种, 一个, 一套.
bool OpensIndependentClaim(QStringView text, qsizetype at);

// True when it opens a dependent claim: 根据, 如, 按照, 依据 or 基于, then
// 权利要求 and a digit, or 权利要求 and a digit at once.
bool OpensDependentClaim(QStringView text, qsizetype at);

}  // namespace vorlane
