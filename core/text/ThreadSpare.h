#pragma once

#include <utility>

namespace vorlane {

// Working memory that stays with a thread from one run to the next, where
// fresh pages for a large table cost more than filling it: one `T` per
// thread (and `Tag`). At the thread's end its thread-local objects go in
// the reverse order of their making, so an object kept in one made before
// the spare (the check's compiled names, say) hands memory back after the
// spare is gone: Get() is then null, Take() gives an empty member, and the
// memory is freed where it is.
template <typename T, typename Tag = T>
class ThreadSpare final {
public:
    // The thread's spare; null once the thread has destroyed it.
    static T* Get()
    {
        if (t_gone)
            return nullptr;
        thread_local Holder holder;
        return &holder.value;
    }

    // The spare's `member`, moved out (empty when the spare is gone).
    template <typename M>
    static M Take(M T::*member)
    {
        T* spare = Get();
        return spare != nullptr ? std::move(spare->*member) : M();
    }

private:
    struct Holder {
        T value;
        Holder() = default;
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        ~Holder() { t_gone = true; }
    };
    // Trivial, so it outlives every destructor of the thread.
    static inline thread_local bool t_gone = false;
};

}  // namespace vorlane
