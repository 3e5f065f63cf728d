#pragma once

#include "documents/DocumentRead.h"

#include <functional>

namespace vorlane {

// The limits on what the program reads from outside, as one value: the
// window, check and batch each hold one and hand it to every reader, so that
// an input is refused alike wherever it is opened.
struct InputLimits final {
    // A file, standard input, or one line of batch input.
    qint64 maxInputSize = DefaultMaxInputSize;
    // The text part of a Word document (word/document.xml) unpacked, which
    // may be far larger than the file.
    qint64 maxUnpackedSize = DefaultMaxInputSize;

    // Every size limit at `size`: what --max-input-size sets.
    static constexpr InputLimits AllAt(qint64 size) { return {size, size}; }
    friend bool operator==(const InputLimits&, const InputLimits&) = default;
};

// Which files a reader opens.
enum class FileKinds {
    // Regular files only: opening never waits, so a named pipe without a
    // writer cannot hold the caller (the window, a stored state).
    Regular,
    // Named pipes, devices and sockets too, read until their writer ends
    // (the command line: `check <(…)`, /dev/stdin). Opening still never
    // waits: a named pipe that no one has opened for writing reads as empty.
    AlsoStreams,
};

// Told the size of each piece of input before a reader holds it (a file's
// bytes as they are read, a Word document's text part as it is unpacked);
// it may wait before it returns. batch bounds the input in flight with it.
using InputAdmission = std::function<void(qint64 bytes)>;

}  // namespace vorlane
