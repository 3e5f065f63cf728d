#pragma once

#include "documents/DocumentRead.h"

#include <QByteArray>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vorlane {

// What to mark in word/document.xml; units count as DocxWalk counts them.
struct DocxMarkPlan final {
    struct Mark final {
        qsizetype unit = 0;
        qint64 id = 0;
    };
    // Comment starts before their first unit, ends after their last, each
    // sorted by unit.
    std::vector<Mark> starts;
    std::vector<Mark> ends;
    // Runs of units in a colour (0xRRGGBB), sorted and disjoint.
    struct Shade final {
        qsizetype start = 0;
        qsizetype end = 0;
        quint32 rgb = 0;
    };
    std::vector<Shade> shades;
    // Comments whose marks are taken out.
    std::set<qint64> removed;
    // The comment at the start of the document, marked when `startComment`
    // is set or some start cannot be marked.
    qint64 startId = 0;
    bool startComment = false;
};

struct DocxMarked final {
    std::optional<DocumentRead> failure;
    QByteArray xml;
    // Comments whose start could not be marked, in the order met.
    std::vector<qint64> unplaced;
    bool startMarked = false;
    // The namespace and prefix of the document's Word elements, and the
    // encoding its declaration names.
    std::string wordNamespace;
    std::string prefix;
    std::string encoding;
};

// Copies word/document.xml (`xml`, UTF-8) with the plan's marks put in
// through the same walk that reads its text (DocxWalk), so that marks
// stand exactly where the reader counts the units. Runs are split where a
// mark or a colour change falls inside them, their properties repeated.
DocxMarked MarkDocument(std::string_view xml, const DocxMarkPlan& plan);

}  // namespace vorlane
