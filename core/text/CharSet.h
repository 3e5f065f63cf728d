#pragma once

#include <bitset>
#include <initializer_list>
#include <string_view>

namespace vorlane {

// A set of BMP code units, tested in one step.
class CharSet final {
public:
    CharSet(std::initializer_list<std::u16string_view> parts)
    {
        for (const std::u16string_view part : parts)
            for (const char16_t c : part)
                m_bits.set(c);
    }
    bool has(char16_t c) const { return m_bits[c]; }

private:
    std::bitset<0x10000> m_bits;
};

// The same for the hottest loops: a byte per code unit, so that a test is a
// single load.
class CharTable final {
public:
    CharTable(std::initializer_list<std::u16string_view> parts) : m_bytes(new unsigned char[0x10000]())
    {
        for (const std::u16string_view part : parts)
            for (const char16_t c : part)
                m_bytes[c] = 1;
    }
    ~CharTable() { delete[] m_bytes; }
    CharTable(const CharTable&) = delete;
    CharTable& operator=(const CharTable&) = delete;
    bool has(char16_t c) const { return m_bytes[c] != 0; }

private:
    unsigned char* m_bytes;
};

}  // namespace vorlane
