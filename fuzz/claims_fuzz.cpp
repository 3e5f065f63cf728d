// The claims reader over any text: claims in text order inside the text,
// each number as its digits read, references inside their claim, valid
// references earlier and each once, and every "（" handed to the bracket
// reader once, in order, whatever it answers.
#include "core/findings/ClaimStructure.h"
#include "fuzz/FuzzInput.h"

#include <cstddef>
#include <cstdint>

using namespace vorlane;
using namespace vorlane::findings;

// Each run feeds one input to ReadClaims with a bracket reader that also checks how it is called,
// then checks every claim, reference and valid index it returns.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = fuzz::FuzzText(data, size);

    // The bracket reader answers in turn: past the bracket, before it (the
    // pass must still move on) and far past the text.
    qsizetype lastOpen = -1;
    // Holds the claimsBegin from the latest bracket call, or -1 before any call; every call must
    // pass the same value.
    qsizetype firstClaim = -1;
    int calls = 0;
    const BracketReader onBracket = [&](qsizetype open, qsizetype claimsBegin) -> qsizetype {
        // Offsets must strictly rise, so no bracket is handed over twice and none goes back, and
        // each must point at a full-width opening parenthesis inside the text.
        fuzz::Require(open > lastOpen && open < text.size() && text[open] == u'（', "each bracket once, in order");
        fuzz::Require(firstClaim < 0 || claimsBegin == firstClaim, "one start of the claims");
        lastOpen = open;
        firstClaim = claimsBegin;
        // The answers cycle by call count. Calls 0, 3, 6 return open + 2, calls 1, 4 return open -
        // 5, and calls 2, 5 return text.size() + 7.
        switch (calls++ % 3) {
        case 0: return open + 2;
        case 1: return open - 5;
        default: return text.size() + 7;
        }
    };
    const ClaimSet claims = ReadClaims(text, onBracket);
    const std::vector<Claim>& all = claims.all();
    // With no claims, ReadClaims must not have called the bracket reader at all.
    if (all.empty()) {
        fuzz::Require(calls == 0, "no bracket before a claim");
        return 0;
    }
    fuzz::Require(firstClaim < 0 || firstClaim == all.front().numberSpan.begin, "the claims begin at the first");
    fuzz::Require(claims.region.begin == all.front().numberSpan.begin && claims.region.end == all.back().text.end,
                  "the region runs from the first claim to the end of the last");

    // End of the previous claim's text, so the next claim's number may not start inside it.
    qsizetype last = 0;
    for (size_t k = 0; k < all.size(); ++k) {
        const Claim& claim = all[k];
        fuzz::Require(claim.numberSpan.begin >= last && claim.numberSpan.begin < claim.numberSpan.end
                          && claim.numberSpan.end <= claim.text.begin && claim.text.begin <= claim.text.end
                          && claim.text.end <= text.size(),
                      "claims in text order, inside the text");
        // References are bounded by where the following claim's number begins, or by the text end
        // for the last claim, not by claim.text.end.
        const qsizetype next = k + 1 < all.size() ? all[k + 1].numberSpan.begin : text.size();
        last = claim.text.end;
        bool ok = false;
        // The digits are parsed again; "012" would give 12, so it matches a claim numbered 12.
        const int number =
            text.sliced(claim.numberSpan.begin, claim.numberSpan.end - claim.numberSpan.begin).toInt(&ok);
        fuzz::Require(ok && number == claim.number, "a claim's number is its digits");
        // Numbers may repeat. With numbers 1, 2, 2, indexOf(2) is 1 for both the second and third
        // claims, so first may be below k.
        const int first = claims.indexOf(claim.number);
        fuzz::Require(first >= 0 && static_cast<size_t>(first) <= k
                          && all[static_cast<size_t>(first)].number == claim.number,
                      "indexOf gives the first claim of a number");

        fuzz::Require(!claim.dependent || claims.hasReferences(claim), "a dependent claim refers");
        for (const ClaimReference& ref : claims.references(claim)) {
            fuzz::Require(ref.span.begin >= claim.text.begin && ref.span.begin < ref.span.end && ref.span.end <= next,
                          "a reference lies in its claim");
            // A reference either stands for all earlier claims or names at least one number.
            fuzz::Require(ref.allEarlier || !claims.numbers(ref).empty(), "a reference names claims");
        }
        int previous = -1;
        // Indices must strictly rise and stay below k, which rules out duplicates and forward
        // references.
        for (const int index : claims.valid(claim)) {
            fuzz::Require(index > previous && static_cast<size_t>(index) < k, "valid references earlier, each once");
            previous = index;
        }
    }
    fuzz::Require(claims.indexOf(-1) == -1 && claims.indexOf(100000) == -1, "no claim beyond five digits");
    return 0;
}
