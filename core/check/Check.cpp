#include "core/check/Check.h"

#include "core/check/NameReading.h"
#include "core/check/NumeralCounts.h"
#include "core/check/NumeralMask.h"
#include "core/legend/Labels.h"
#include "core/legend/LegendEditing.h"
#include "core/text/CharClass.h"
#include "core/text/LiteralCounting.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"

#include <QHash>

#include <algorithm>
#include <memory>

namespace vorlane {

namespace {

// Code units per piece of the check's pass over the text.
constexpr qsizetype Piece = qsizetype{1} << 14;

// Where a legend row's name count comes from.
struct NameSource {
    bool literal = false;
    int id = -1;  // into NamePlan::literals or NamePlan::patterns; -1: blank name, nothing to count
};

// The legend's names sorted out for counting. Literal names are counted
// together in the pass over the text; every other distinct name is compiled
// once, in table order, up to the first that does not compile.
struct NamePlan {
    std::vector<NameSource> sources;    // per legend row
    std::vector<QStringView> literals;  // distinct, ClaimsKeyword among them
    int keyword = -1;                   // ClaimsKeyword's index in `literals`
    int drawings = -1;                  // DrawingsWord's index in `literals`
    std::vector<Regex> patterns;        // distinct
    std::vector<int> patternRows;       // per pattern, the first row that holds it
    CheckOutcome failure;               // InvalidName at the first name that did not compile
};

// A fault of the name of legend row `row`, named by its row: one of a
// hundred rows is found at a glance.
QString RowFaultMessage(const QString& fault, const LegendEntry& row)
{
    return QStringLiteral("%1 (legend row %2、%3)").arg(fault, row.numeral, row.name);
}

void ResetLegend(LegendTable& legend)
{
    for (LegendEntry& row : legend.rows()) {
        row.numeralCount = 0;
        row.nameCount = 0;
        row.status = StatusIcon::None;
    }
}

NamePlan PlanNames(const std::vector<QString>& names)
{
    NamePlan plan;
    plan.sources.resize(names.size());
    plan.literals = CountedLiterals(names);
    QHash<QStringView, int> literalIds;
    for (size_t k = 0; k < plan.literals.size(); ++k)
        literalIds.insert(plan.literals[k], static_cast<int>(k));
    // The claims keyword decides the mode (DocumentModeOf); it is found in
    // the pass over the text as one more literal.
    plan.keyword = literalIds.value(ClaimsKeyword);
    QHash<QStringView, int> patternIds;
    for (int r = 0; r < static_cast<int>(names.size()); ++r) {
        const QString& name = names[static_cast<size_t>(r)];
        if (TrimView(name).isEmpty())
            continue;
        NameSource& source = plan.sources[static_cast<size_t>(r)];
        if (const auto literal = literalIds.constFind(name); literal != literalIds.constEnd()) {
            source = {true, *literal};
            continue;
        }
        auto it = patternIds.constFind(name);
        if (it == patternIds.constEnd()) {
            try {
                plan.patterns.emplace_back(name);
            } catch (const RegexError& e) {
                // The row is named when the plan meets a legend (Run).
                plan.failure = {CheckResult::InvalidName, e.message(), r};
                break;
            }
            plan.patternRows.push_back(r);
            it = patternIds.insert(name, static_cast<int>(plan.patterns.size()) - 1);
        }
        source = {false, *it};
    }
    // Whether the findings need look for a 附图说明 heading in the scope:
    // one more literal, which no name is read inside.
    const auto drawings = std::find(plan.literals.begin(), plan.literals.end(), DrawingsWord);
    plan.drawings = static_cast<int>(drawings - plan.literals.begin());
    if (drawings == plan.literals.end())
        plan.literals.push_back(DrawingsWord);
    return plan;
}

// A legend's names planned and their literals' automaton built, kept from
// one check to the next in the thread while the names stay the same: the
// window checks one legend against the text as it is typed, batch one
// legend against document after document.
struct CompiledNames {
    std::vector<QString> names;  // the rows' names, which the plan's views point into
    NamePlan plan;
    std::unique_ptr<LiteralAutomaton> automaton;
    // Per literal, the literals that hold it (ContainingLiterals); the
    // keyword and the drawings heading hold no name.
    std::vector<std::vector<int>> containing;
};

const CompiledNames& CompiledNamesOf(const LegendTable& legend)
{
    thread_local CompiledNames compiled;
    bool same = compiled.automaton != nullptr && compiled.names.size() == static_cast<size_t>(legend.rowCount());
    for (int r = 0; same && r < legend.rowCount(); ++r)
        same = compiled.names[static_cast<size_t>(r)] == legend.row(r).name;
    if (!same) {
        compiled.automaton.reset();
        compiled.names.clear();
        for (const LegendEntry& row : legend)
            compiled.names.push_back(row.name);
        compiled.plan = PlanNames(compiled.names);
        compiled.automaton = std::make_unique<LiteralAutomaton>(compiled.plan.literals);
        compiled.containing = ContainingLiterals(*compiled.automaton, compiled.plan.literals);
        for (const int word : {compiled.plan.keyword, compiled.plan.drawings}) {
            compiled.containing[static_cast<size_t>(word)].clear();
            for (std::vector<int>& outers : compiled.containing)
                std::erase(outers, word);
        }
    }
    return compiled;
}

// One pass over the text, piece by piece so that each piece is read from
// memory once: numerals counted for both modes, the plan's literals
// counted in `names` (the text itself, or the text read without its
// line-wrap blanks, in a pass of its own). With `longest`, a literal inside
// a longer one counts only where the longer one does not stand. Gives the
// mode the claims keyword decides.
DocumentMode CountText(QStringView text, QStringView names, bool longest, const CompiledNames& compiled,
                       NumeralCounts& numerals, std::vector<int>& literalCounts)
{
    const NamePlan& plan = compiled.plan;
    LiteralAutomaton::Scan scan(*compiled.automaton);
    const std::vector<std::vector<int>>& containing = compiled.containing;
    if (longest)
        scan.record(LiteralsToRecord(containing, {}));
    const bool shared = names.data() == text.data() && names.size() == text.size();
    const QChar* d = text.data();
    const qsizetype n = text.size();
    for (qsizetype from = 0; from < n;) {
        qsizetype to = std::min(n, from + Piece);
        while (to < n && IsAsciiDigit(d[to]))
            ++to;
        numerals.feed(d, from, to);
        if (shared)
            scan.feed(d, from, to);
        from = to;
    }
    numerals.finish();
    if (!shared) {
        for (qsizetype from = 0; from < names.size(); from += Piece)
            scan.feed(names.data(), from, std::min(names.size(), from + Piece));
    }
    literalCounts = scan.counts();
    if (!scan.recorded().empty()) {
        const std::vector<std::vector<qsizetype>> counted = ResolveLongest(scan.recorded(), plan.literals);
        for (size_t id = 0; id < containing.size(); ++id) {
            if (!containing[id].empty())
                literalCounts[id] = static_cast<int>(counted[id].size());
        }
    }
    return literalCounts[static_cast<size_t>(plan.keyword)] > 0 ? DocumentMode::Claims : DocumentMode::Description;
}

// The legend's numeral counts and the suspects. Claims mode takes candidates
// and legend counts from the line bodies while a suspect counts whole lines,
// or (`wholeClaims`) all of them from whole lines; Description mode skips
// figure numbers everywhere.
void CountNumerals(DocumentMode mode, bool wholeClaims, const NumeralCounts& numerals, LegendTable& legend,
                   SuspectTable& suspects)
{
    using Slot = NumeralCounts::Slot;
    const bool claims = mode == DocumentMode::Claims;
    const auto legendCount = [claims, wholeClaims](const Slot& slot) {
        return claims ? (wholeClaims ? slot.lines : slot.bodies) : slot.description;
    };
    const auto suspectCount = [claims](const Slot& slot) { return claims ? slot.lines : slot.description; };
    std::vector<char> inLegend(numerals.all().size(), 0);
    for (LegendEntry& row : legend.rows()) {
        const int slot = numerals.find(row.numeral);
        if (slot < 0)
            continue;
        row.numeralCount = legendCount(numerals.all()[static_cast<size_t>(slot)]);
        inLegend[static_cast<size_t>(slot)] = 1;
    }

    // The candidates no legend row holds, in text order; for runs of ASCII
    // digits it is also what a case-insensitive locale comparison gives.
    std::vector<const Slot*> unknown;
    for (size_t k = 0; k < numerals.all().size(); ++k) {
        const Slot& slot = numerals.all()[k];
        if (legendCount(slot) > 0 && !inLegend[k])
            unknown.push_back(&slot);
    }
    std::sort(unknown.begin(), unknown.end(),
              [](const Slot* a, const Slot* b) { return NumeralTextLess(a->numeral, b->numeral); });
    suspects.clear();
    suspects.rows().reserve(unknown.size());
    for (const Slot* slot : unknown)
        suspects.addRow(SuspectEntry{slot->numeral.toString(), suspectCount(*slot), StatusIcon::Warning});
}

// Claims mode: whether offsets of a text, asked in non-decreasing order, lie
// in their line's body (ClaimLineBody: after the line's first "，", the whole
// line without one). Each line is looked at once.
class LineBodies final {
public:
    explicit LineBodies(QStringView text) : m_text(text) {}

    bool contains(qsizetype at)
    {
        if (at >= m_lineEnd) {
            qsizetype start = at;
            while (start > m_lineEnd && !IsLineBreak(m_text[start - 1]))
                --start;
            qsizetype end = at;
            while (end < m_text.size() && !IsLineBreak(m_text[end]))
                ++end;
            const qsizetype comma = m_text.sliced(start, end - start).indexOf(u'，');
            m_bodyStart = comma < 0 ? start : start + comma + 1;
            m_lineEnd = end;
        }
        return at >= m_bodyStart;
    }

private:
    QStringView m_text;
    qsizetype m_lineEnd = 0;  // where the line looked at last ends (its break)
    qsizetype m_bodyStart = 0;
};

// How the check reads the text beyond its options' words: what is no
// reference sign, and the text names are read in.
struct SignReading {
    bool asWritten = false;                                 // CheckOptions::countAsWritten
    std::vector<std::pair<qsizetype, qsizetype>> notSigns;  // NumbersInFiguresAndClaims of the part
    const NameText* names = nullptr;

    // A compound occurrence holds a number that is no sign (a figure, a
    // claim reference).
    bool holdsNoSign(qsizetype offset, qsizetype length) const
    {
        const auto it =
            std::lower_bound(notSigns.begin(), notSigns.end(), std::make_pair(offset + length, qsizetype{0}));
        return it != notSigns.begin() && std::prev(it)->second > offset;
    }
};

// The legend's compound-label and letter-label numeral counts, over the
// checked part of the text; the compound occurrences are given. Returns
// MatchLimit for the first letter-label row whose scan exceeded a matching
// limit, Done otherwise.
CheckOutcome CountLabels(DocumentMode mode, QStringView text, const SignReading& reading, const CompoundLabels& labels,
                         const std::vector<CompoundLabels::Occurrence>& occurrences, bool letters, LegendTable& legend,
                         ScanDeadline allNamesDeadline, std::chrono::milliseconds perName)
{
    const bool claims = mode == DocumentMode::Claims && !reading.asWritten;
    if (!labels.isEmpty()) {
        std::vector<int> counts(static_cast<size_t>(labels.size()), 0);
        LineBodies bodies(text);
        for (const CompoundLabels::Occurrence& o : occurrences) {
            const bool counted = reading.asWritten ? !o.figure && !reading.holdsNoSign(o.offset, o.length)
                                 : claims          ? bodies.contains(o.offset)
                                                   : !o.figure;
            if (counted)
                ++counts[static_cast<size_t>(o.label)];
        }
        for (LegendEntry& row : legend.rows()) {
            if (const int id = labels.find(row.numeral); id >= 0)
                row.numeralCount = counts[static_cast<size_t>(id)];
        }
    }
    if (!letters)
        return {};
    for (int r = 0; r < legend.rowCount(); ++r) {
        LegendEntry& row = legend.row(r);
        if (ClassifyLabel(row.numeral) != LabelKind::Letters || TrimView(row.name).isEmpty())
            continue;
        try {
            LineBodies bodies(text);
            const ScanDeadline deadline = std::min(allNamesDeadline, std::chrono::steady_clock::now() + perName);
            const QStringView read = reading.asWritten ? reading.names->view() : text;
            for (const Match& m : LetterLabelOccurrences(read, row.name, row.numeral, deadline)) {
                if (!claims || bodies.contains(m.offset()))
                    ++row.numeralCount;
            }
        } catch (const RegexError&) {
            row.numeralCount = 0;  // the name's own fault, which the name count reports
        } catch (const RegexMatchError& e) {
            row.numeralCount = 0;
            return {CheckResult::MatchLimit, RowFaultMessage(e.message(), row), r};
        }
    }
    return {};
}

// The legend's name counts: the patterns scanned in order, up to the first
// that fails, and the literal counts of the text pass. Rows from the first
// faulty one on keep 0; the outcome names it. `failure` is the first fault
// found before, if any (InvalidName of the plan, or MatchLimit of a label).
// Each scan ends by its own budget or by the budget of all names, whichever
// comes first.
CheckOutcome CountNames(QStringView names, const NamePlan& plan, const std::vector<int>& literalCounts,
                        LegendTable& legend, const CheckOutcome& failure, ScanDeadline allNamesDeadline,
                        std::chrono::milliseconds perName)
{
    CheckOutcome outcome = failure;
    int countedRows = outcome.result == CheckResult::Done ? legend.rowCount() : outcome.faultyRow;
    std::vector<int> patternCounts;
    patternCounts.reserve(plan.patterns.size());
    for (size_t k = 0; k < plan.patterns.size() && plan.patternRows[k] < countedRows; ++k) {
        const ScanDeadline deadline = std::min(allNamesDeadline, std::chrono::steady_clock::now() + perName);
        try {
            patternCounts.push_back(static_cast<int>(plan.patterns[k].count(names, deadline)));
        } catch (const RegexMatchError& e) {
            const int row = plan.patternRows[k];
            outcome = {CheckResult::MatchLimit, RowFaultMessage(e.message(), legend.row(row)), row};
            countedRows = row;
            break;
        }
    }
    for (int r = 0; r < countedRows; ++r) {
        const NameSource& source = plan.sources[static_cast<size_t>(r)];
        if (source.id >= 0)
            legend.row(r).nameCount = (source.literal ? literalCounts : patternCounts)[static_cast<size_t>(source.id)];
    }
    return outcome;
}

void SetStatuses(DocumentMode mode, LegendTable& legend)
{
    for (LegendEntry& row : legend.rows())
        row.status = CheckStatus(mode, row.numeralCount, row.nameCount);
}

// The check; `byproducts`, when given, gets what it reads for later.
CheckOutcome Run(QStringView text, LegendTable& legend, SuspectTable& suspects, const CheckOptions& options,
                 const CheckLimits& limits, std::optional<DocumentMode> chosenMode, CheckByproducts* byproducts);

}  // namespace

StatusIcon CheckStatus(DocumentMode mode, int numerals, int names)
{
    if (numerals == 0 || names == 0)
        return mode == DocumentMode::Claims ? StatusIcon::Warning : StatusIcon::Error;
    if (numerals == names)
        return StatusIcon::Ok;
    if (numerals < names)
        return StatusIcon::Error;
    return StatusIcon::Warning;
}

CheckOutcome RunCheck(QStringView text, LegendTable& legend, SuspectTable& suspects, const CheckLimits& limits)
{
    return RunCheck(text, legend, suspects, CheckOptions::Strict(), limits);
}

CheckOutcome RunCheck(QStringView text, LegendTable& legend, SuspectTable& suspects, const CheckOptions& options,
                      const CheckLimits& limits, std::optional<DocumentMode> chosenMode)
{
    return Run(text, legend, suspects, options, limits, chosenMode, nullptr);
}

CheckOutcome RunCheck(QStringView text, LegendTable& legend, SuspectTable& suspects, const CheckOptions& options,
                      const CheckLimits& limits, CheckByproducts& byproducts, std::optional<DocumentMode> chosenMode)
{
    byproducts.digitRuns.clear();
    byproducts.drawingsWordInScope = true;
    return Run(text, legend, suspects, options, limits, chosenMode, &byproducts);
}

namespace {

CheckOutcome Run(QStringView text, LegendTable& legend, SuspectTable& suspects, const CheckOptions& options,
                 const CheckLimits& limits, std::optional<DocumentMode> chosenMode, CheckByproducts* byproducts)
{
    const ScanDeadline allNamesDeadline = std::chrono::steady_clock::now() + limits.allNames;
    if (TrimView(text).isEmpty())
        return {CheckResult::BlankText, CheckBlankTextMessage};
    if (legend.isEmpty())
        return {CheckResult::EmptyLegend, CheckEmptyLegendMessage};

    ResetLegend(legend);
    // The mode beyond the keyword is read before the pass; the keyword
    // alone is found in it.
    std::optional<ModeReading> modeReading;
    if (options.claimsByForm || options.countAsWritten || chosenMode)
        modeReading = ReadDocumentMode(text, options.claimsByForm, chosenMode);
    // The scope's lines are counted in the pass over it.
    CheckScope scope = CheckScopeWithoutEndLine(text, options.scopeToEmbodiment);
    const QStringView part = scope.of(text);
    const CompiledNames& compiled = CompiledNamesOf(legend);
    const NamePlan& plan = compiled.plan;
    const CompoundLabels labels = options.compoundLabels ? CompoundLabels(legend) : CompoundLabels();
    const std::vector<CompoundLabels::Occurrence> occurrences = labels.occurrences(part);
    NumeralCounts::Exclusions exclusions;
    exclusions.paragraphNumbers = options.skipParagraphNumbers;
    exclusions.masked.reserve(occurrences.size());
    for (const CompoundLabels::Occurrence& o : occurrences)
        exclusions.masked.emplace_back(o.offset, o.offset + o.length);
    SignReading reading;
    reading.asWritten = options.countAsWritten;
    if (reading.asWritten) {
        reading.notSigns = NumbersInFiguresAndClaims(part, modeReading->mode);
        exclusions.masked = JoinSpans(exclusions.masked, reading.notSigns);
        exclusions.noSigns = true;
        // A dash between numbers is a range unless the legend has compound labels.
        exclusions.dashIsRange = options.compoundLabels ? labels.isEmpty() : CompoundLabels(legend).isEmpty();
    }
    const NameText names(part, reading.asWritten);
    reading.names = &names;
    NumeralCounts numerals(part.size(), std::move(exclusions));
    if (byproducts != nullptr)
        numerals.digitRuns = &byproducts->digitRuns;

    std::vector<int> literalCounts;
    DocumentMode mode = CountText(part, names.view(), reading.asWritten, compiled, numerals, literalCounts);
    scope.end.line = scope.start.line + numerals.lines() - 1;
    if (modeReading)
        mode = modeReading->mode;
    else if (scope.fromHeading)
        mode = DocumentModeOf(text);  // the claims keyword may stand before the scope
    CountNumerals(mode, reading.asWritten, numerals, legend, suspects);
    CheckOutcome failure = CountLabels(mode, part, reading, labels, occurrences, options.compoundLabels, legend,
                                       allNamesDeadline, limits.perName);
    if (plan.failure.result != CheckResult::Done
        && (failure.result == CheckResult::Done || plan.failure.faultyRow < failure.faultyRow)) {
        failure = plan.failure;
        failure.message = RowFaultMessage(plan.failure.message, legend.row(plan.failure.faultyRow));
    }
    CheckOutcome outcome =
        CountNames(names.view(), plan, literalCounts, legend, failure, allNamesDeadline, limits.perName);
    outcome.mode = mode;
    outcome.modeBasis = modeReading ? modeReading->basis : ModeBasis::Keyword;
    outcome.scope = scope;
    outcome.ignoredParagraphNumbers = mode == DocumentMode::Description ? numerals.paragraphNumbers() : 0;
    if (outcome.result == CheckResult::Done)
        SetStatuses(mode, legend);
    if (byproducts != nullptr)
        byproducts->drawingsWordInScope = literalCounts[static_cast<size_t>(compiled.plan.drawings)] > 0;
    if (byproducts != nullptr && scope.offset() > 0) {
        for (qsizetype& start : byproducts->digitRuns)
            start += scope.offset();
    }
    return outcome;
}

}  // namespace

}  // namespace vorlane
