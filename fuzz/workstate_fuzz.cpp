// The stored work state over any bytes: read or refused with a reason,
// never more; a state read comes back the same when written and read again.
#include "fuzz/FuzzInput.h"
#include "workstate/WorkState.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace vorlane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ParsedWorkState parsed =
        ParseWorkState(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    fuzz::Require(parsed.state.has_value() == parsed.problem.isEmpty(), "a state, or the reason why not");
    fuzz::Require(!parsed.newerVersion || !parsed.state, "a later version is not read");
    if (parsed.state) {
        const ParsedWorkState again = ParseWorkState(WorkStateToJson(*parsed.state));
        fuzz::Require(again.state && *again.state == *parsed.state, "a state read is written back the same");
    }
    return 0;
}
