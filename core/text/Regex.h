#pragma once

#include <QString>
#include <QStringView>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace vorlane {

// A pattern that does not compile. what() is exactly
// "Error in regular expression at offset %d: %s" with the offset counted in
// bytes of the pattern's UTF-8 form and the library's own error text.
class RegexError final : public std::runtime_error {
public:
    RegexError(int utf8Offset, const QString& libraryMessage);
    int offset() const { return m_offset; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    int m_offset;
};

// A scan that could not finish: it exceeded a limit on the work or the
// backtracking memory of an attempt, or its time. what() is "Error in
// regular expression matching: %s" with the reason: the library's own error
// text, or "scan time limit exceeded".
class RegexMatchError final : public std::runtime_error {
public:
    explicit RegexMatchError(const QString& reason);
    const QString& reason() const { return m_reason; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    QString m_reason;
};

// The time after which a scan gives up, looked at as the scan goes;
// NoDeadline never comes.
using ScanDeadline = std::chrono::steady_clock::time_point;
inline constexpr ScanDeadline NoDeadline = ScanDeadline::max();

// One match of a scan. `index` is the 1-based TextIndex of its first code
// unit in the subject, `length` its length in UTF-16 code units.
struct Match {
    qsizetype index = 0;
    qsizetype length = 0;
    qsizetype offset() const { return index - 1; }
    qsizetype end() const { return index - 1 + length; }  // 0-based, exclusive
};

// A compiled Perl-compatible pattern: UTF mode, any Unicode newline ends a
// line, case-sensitive, "." never matches a newline. Compile once, scan many
// subjects. Scans run left to right without overlap and never accept an
// empty match. A subject holding a lone surrogate is scanned all the same:
// the broken code unit simply never matches.
class Regex final {
public:
    // Throws RegexError when the pattern does not compile.
    explicit Regex(const QString& pattern);
    ~Regex();
    Regex(Regex&&) noexcept;
    Regex& operator=(Regex&&) noexcept;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    const QString& pattern() const { return m_pattern; }
    int captureCount() const;

    // Calls `onMatch` for every match in order; stop early by returning false.
    // `onMatch` may scan with this same Regex. A scan that cannot finish
    // throws RegexMatchError rather than ending early (this and the
    // functions below): when an attempt exceeds the library's limits on work
    // or on backtracking memory (tens of megabytes), or when `deadline`
    // passes; the matcher looks at the clock as it goes, so a scan ends
    // shortly after its deadline whatever the pattern.
    void scan(QStringView subject, const std::function<bool(const Match&)>& onMatch,
              ScanDeadline deadline = NoDeadline) const;
    std::vector<Match> scanAll(QStringView subject) const;
    // The first match, or a Match with index 0.
    Match first(QStringView subject) const;
    qsizetype count(QStringView subject, ScanDeadline deadline = NoDeadline) const;

    // Replaces every match (scan rules above). In `replacement`, "$" followed
    // by a group number stands for that group's text ("$$" is one "$");
    // a group that did not take part gives the empty text.
    QString replaceAll(QStringView subject, QStringView replacement) const;

private:
    struct Impl;
    QString m_pattern;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace vorlane
