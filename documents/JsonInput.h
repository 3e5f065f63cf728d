#pragma once

#include <QByteArray>
#include <QString>

#include <simdjson.h>

#include <optional>
#include <string_view>

namespace vorlane {

// JSON from outside (a line of batch input, the stored work state) is read
// with simdjson's on-demand parser: it indexes the document once and builds
// no tree, so reading costs the bytes, at most four bytes of index for each
// of them and the values taken out. It checks only what is read; these
// helpers read the rest, so a document is taken only when all of it is JSON.

// The bytes as the parser needs them: `json` itself when it has room for
// the parser's padding after its end, else a padded copy in `copy`.
simdjson::padded_string_view PaddedJson(const QByteArray& json, simdjson::padded_string& copy);

// Reads `value` whole, whatever it holds, and gives the first fault in it,
// as a parser of every byte would find it. Numbers are checked against the
// grammar of JSON only: a number too large for 64 bits or for a double is
// JSON all the same. `depth` is the value's nesting; deeper than 1024 is a
// fault, as in simdjson's DOM parser.
simdjson::error_code SkipJsonValue(simdjson::ondemand::value value, int depth);

// The raw token of a scalar `value`, without the blanks after it.
std::string_view JsonToken(simdjson::ondemand::value& value);

// True when the document has been read to its end: nothing but blanks
// after its root value.
bool AtJsonEnd(simdjson::ondemand::document& document);

// True when `token` is a number as JSON writes it: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool IsJsonNumber(std::string_view token);

// The string `value` as text; strings without escapes are decoded from the
// input directly. Nothing when it is no string or holds a bad escape
// (`error` says which).
std::optional<QString> JsonText(simdjson::ondemand::value& value, simdjson::error_code& error);

// One line for a message: simdjson's own text, or ours where that says too little.
QString JsonErrorText(simdjson::error_code error);

}  // namespace vorlane
