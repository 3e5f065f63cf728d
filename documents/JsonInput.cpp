/*
 * Finishes the checking that simdjson's on-demand parser leaves undone, so that a JSON document is
 * accepted only when every byte of it is JSON. PaddedJson gives the parser its input without a
 * copy when the QByteArray has spare capacity. SkipValue then walks every value recursively:
 * containers element by element, strings through JsonText, numbers through IsJsonNumber, and true,
 * false and null by comparing their raw tokens. AtJsonEnd tells whether anything follows the root
 * value, and JsonErrorText turns the resulting error code into a message.
 */
#include "documents/JsonInput.h"

#include <cstring>

namespace vorlane {

namespace {

using simdjson::error_code;
using simdjson::ondemand::json_type;

// Raw tokens can carry the blanks that follow them; only JSON's four whitespace characters (space,
// tab, LF, CR) are stripped, and only from the end.
std::string_view TrimmedToken(std::string_view token)
{
    while (!token.empty()
           && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
        token.remove_suffix(1);
    return token;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

simdjson::padded_string_view PaddedJson(const QByteArray& json, simdjson::padded_string& copy)
{
    const auto size = static_cast<size_t>(json.size());
    // The bytes reserved past the end of the array serve as the parser's padding, so no copy is
    // made. Otherwise the view points into `copy`, which must outlive it.
    if (static_cast<size_t>(json.capacity()) >= size + simdjson::SIMDJSON_PADDING)
        return simdjson::padded_string_view(json.constData(), size, static_cast<size_t>(json.capacity()));
    copy = simdjson::padded_string(json.constData(), size);
    return copy;
}

// Walks the grammar by hand. "-0.5e+3" takes the sign, the single 0, the fraction and the exponent
// and ends at n, so it is true. "01" stops after the 0 with one byte left, and "1." has an empty
// fraction, so both are false.
bool IsJsonNumber(std::string_view token)
{
    size_t i = 0;
    const size_t n = token.size();
    if (i < n && token[i] == '-')
        ++i;
    if (i < n && token[i] == '0') {
        ++i;
    } else if (i < n && token[i] >= '1' && token[i] <= '9') {
        while (i < n && IsDigit(token[i]))
            ++i;
    } else {
        return false;
    }
    if (i < n && token[i] == '.') {
        const size_t start = ++i;
        while (i < n && IsDigit(token[i]))
            ++i;
        if (i == start)
            return false;
    }
    if (i < n && (token[i] == 'e' || token[i] == 'E')) {
        ++i;
        if (i < n && (token[i] == '+' || token[i] == '-'))
            ++i;
        const size_t start = i;
        while (i < n && IsDigit(token[i]))
            ++i;
        if (i == start)
            return false;
    }
    return i == n;
}

std::string_view JsonToken(simdjson::ondemand::value& value)
{
    return TrimmedToken(value.raw_json_token());
}

std::optional<QString> JsonText(simdjson::ondemand::value& value, error_code& error)
{
    const std::string_view token = TrimmedToken(value.raw_json_token());
    // A string token needs at least its two quotes; any other token is not a string.
    if (token.size() < 2 || token.front() != '"') {
        error = simdjson::INCORRECT_TYPE;
        return std::nullopt;
    }
    // The parser has checked the UTF-8 and the quotes of every string.
    const std::string_view inside = token.substr(1, token.size() - 2);
    // Without a backslash the bytes between the quotes are already the text. With one, get_string
    // unescapes them and reports a bad escape in `error`.
    if (std::memchr(inside.data(), '\\', inside.size()) == nullptr)
        return QString::fromUtf8(inside.data(), static_cast<qsizetype>(inside.size()));
    std::string_view unescaped;
    if ((error = value.get_string().get(unescaped)))
        return std::nullopt;
    return QString::fromUtf8(unescaped.data(), static_cast<qsizetype>(unescaped.size()));
}

namespace {

// Nesting deeper than this is refused, as simdjson's DOM parser does.
constexpr int MaxDepth = 1024;

error_code SkipValue(simdjson::ondemand::value value, int depth)
{
    // The check comes before the value is read, so a document nested deeper than MaxDepth fails at
    // that level and is not read further.
    if (depth > MaxDepth)
        return simdjson::DEPTH_ERROR;
    json_type type;
    if (const error_code error = value.type().get(type))
        return error;
    switch (type) {
    case json_type::object: {
        simdjson::ondemand::object object;
        if (const error_code error = value.get_object().get(object))
            return error;
        for (auto field : object) {
            std::string_view key;
            // The key is unescaped only so that a bad escape in it is caught; its value is not
            // used.
            if (const error_code error = field.unescaped_key().get(key))
                return error;
            if (const error_code error = SkipValue(field.value(), depth + 1))
                return error;
        }
        return simdjson::SUCCESS;
    }
    case json_type::array: {
        simdjson::ondemand::array array;
        if (const error_code error = value.get_array().get(array))
            return error;
        for (auto element : array) {
            simdjson::ondemand::value item;
            if (const error_code error = element.get(item))
                return error;
            if (const error_code error = SkipValue(item, depth + 1))
                return error;
        }
        return simdjson::SUCCESS;
    }
    case json_type::string: {
        error_code error = simdjson::SUCCESS;
        // Decoding the string is the check, and the text itself is thrown away.
        JsonText(value, error);
        return error;
    }
    case json_type::number: {
        return IsJsonNumber(JsonToken(value)) ? simdjson::SUCCESS : simdjson::NUMBER_ERROR;
    }
    case json_type::boolean: {
        const std::string_view token = JsonToken(value);
        return token == "true" || token == "false" ? simdjson::SUCCESS : simdjson::T_ATOM_ERROR;
    }
    case json_type::null: {
        return JsonToken(value) == "null" ? simdjson::SUCCESS : simdjson::N_ATOM_ERROR;
    }
    }
    // Reached only for a type that none of the cases above handles.
    return simdjson::TAPE_ERROR;
}

}  // namespace

error_code SkipJsonValue(simdjson::ondemand::value value, int depth)
{
    return SkipValue(value, depth);
}

bool AtJsonEnd(simdjson::ondemand::document& document)
{
    // Past the root value the parser has no location left, unless more follows.
    const char* rest = nullptr;
    return document.current_location().get(rest) != simdjson::SUCCESS;
}

QString JsonErrorText(error_code error)
{
    // Only these two codes get their own wording; every other code uses simdjson's message.
    switch (error) {
    case simdjson::UTF8_ERROR: return QStringLiteral("bytes not valid in UTF-8");
    case simdjson::STRING_ERROR:
        return QStringLiteral("a string holds a bad escape (an unknown one, or a lone surrogate such as \\ud800)");
    default: break;
    }
    return QString::fromUtf8(simdjson::error_message(error));
}

}  // namespace vorlane
