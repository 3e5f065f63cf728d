#pragma once

#include "core/findings/PairFindings.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace vorlane::findings {

// The terms a claim introduces, numerals or not, the way Chinese claims
// introduce features: the nouns after 包括, 还包括, 包含, 设有, 具有, 由…组成
// and after a count (一个, 一种, 若干, 多个, 两个, 至少一个 …), a list split at
// 「、」, 和, 及, 以及, 与 and 或 unless a 的 follows (「与底座连接的支架」 is one
// term, 支架). A term is the part after the last 的 of its item, cut before
// the first verb of the item, two to twelve ideographs long. Appends the
// spans of `span`'s terms, in text order, to `out`.
void ReadIntroducedTerms(QStringView text, Span span, std::vector<Span>& out);

// The noun after 「所述」 (「该」, 「上述」) at `begin`, read as
// ReadIntroducedTerms reads a term: up to the first verb, place word or
// mark; empty when it is shorter than two ideographs.
Span ReadUsedTerm(QStringView text, qsizetype begin, qsizetype end);

// How close a wording used after 所述 is to a term introduced: the same
// length of three or more with the first two ideographs the same and one or
// two differing after them (安装架/安装座, 驱动机构/驱动装置), or one
// ideograph more or less after the same first two (工作平台/工作台). Words
// that differ only in an ordinal, a number or a place word (第一/第二,
// 上/下) are never close.
bool IsNearWording(QStringView used, QStringView introduced);

// A term a claim introduces with a reference sign, where no introducer
// stands before it (「设于所述底座（1）上的支架（2）」, 「连接第一连杆（3）」):
// the name written before the sign, read as the names of signs are read
// (NameOfRun, without a verb before it), two or more letters; and the
// sign's label.
struct SignedTerm {
    Span name;
    QString label;
};

// Appends the signed terms of `span`, in text order, to `out`.
void ReadSignedTerms(QStringView text, Span span, std::vector<SignedTerm>& out);

}  // namespace vorlane::findings
