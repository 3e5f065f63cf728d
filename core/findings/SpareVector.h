#pragma once

#include "core/text/ThreadSpare.h"

#include <utility>
#include <vector>

namespace vorlane::findings {

// A working array whose memory stays with the thread between runs: taking
// fresh pages from the system for a large array costs more than filling it,
// and a findings run over a long text needs a few such arrays. `Tag` keeps
// the arrays of one element type apart. An array made while another of the
// same kind is alive in the thread simply starts empty.
template <typename T, typename Tag>
class SpareVector final {
public:
    SpareVector()
    {
        if (std::vector<T>* spare = Spare::Get())
            m_items = std::move(*spare);
        m_items.clear();
    }
    ~SpareVector()
    {
        std::vector<T>* spare = Spare::Get();
        if (spare != nullptr && m_items.capacity() > spare->capacity()) {
            m_items.clear();
            *spare = std::move(m_items);
        }
    }
    SpareVector(SpareVector&& other) noexcept : m_items(std::move(other.m_items)) {}
    SpareVector& operator=(SpareVector&& other) noexcept
    {
        m_items = std::move(other.m_items);
        return *this;
    }
    SpareVector(const SpareVector&) = delete;
    SpareVector& operator=(const SpareVector&) = delete;

    std::vector<T>& operator*() { return m_items; }
    const std::vector<T>& operator*() const { return m_items; }
    std::vector<T>* operator->() { return &m_items; }
    const std::vector<T>* operator->() const { return &m_items; }

private:
    using Spare = ThreadSpare<std::vector<T>, Tag>;

    std::vector<T> m_items;
};

}  // namespace vorlane::findings
