#pragma once

#include <QStringView>

#include <vector>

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

// A reference to other claims: 「权利要求3」, 「权利要求1或2」, 「权利要求1-3任一项」
// (any range mark), 「权利要求1至3中任一项」, 「前述权利要求中任一项」.
struct ClaimReferenceSpan {
    qsizetype begin = 0;      // 「权利要求」
    qsizetype end = 0;        // after the last number
    bool allEarlier = false;  // 「前述/上述权利要求」: every claim before
};

// Reads the reference whose 「权利要求」 is at `at` into `ref` and appends its
// numbers, ranges expanded, to `numbers`; false when it is none (「从属于
// 权利要求6时的」, or no number and no 「前述」 before it).
bool ReadClaimReference(QStringView text, qsizetype at, ClaimReferenceSpan& ref, std::vector<int>& numbers);

}  // namespace vorlane
