// The owned blueprints file reader over the shipped catalogue, and the file written
// from what it read read back again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/BlueprintRecord.h"
#include "catalogue/Catalogue.h"
#include "fuzz/FuzzCheck.h"
#include "storage/OwnedFile.h"
#include "storage/OwnedRecord.h"

using namespace brenta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Catalogue cat = Catalogue::Compiled();
    static Catalogue again = Catalogue::Compiled();
    // Read through const views: a record reached through the table's writable
    // subscript gets a copy of its own, which the check would pay for at every slot.
    const Catalogue& read = cat;
    const Catalogue& reread = again;
    const std::string_view content = fuzz::Text(data, size);
    // The blueprints flagged as owned, walking the flags once.
    const auto flagged = [](const Catalogue& c) {
        std::vector<std::size_t> owned;
        std::size_t i = 0;
        for (auto it = c.bOwned.begin(); it != c.bOwned.end(); ++it, ++i)
            if (*it)
                owned.push_back(i);
        return owned;
    };
    // Without a "." or a "," both number formats read the content alike.
    const bool marks = content.find_first_of(".,") != std::string_view::npos;
    for (const NumberFormat& fmt : fuzz::kFormats) {
        if (!marks && fmt.decSep != fuzz::kFormats[0].decSep)
            continue;
        storage::ApplyOwned(content, cat, fmt);
        fuzz::Check(cat.bOwned.size() == static_cast<std::size_t>(kBlueprintCount), "one flag per blueprint");

        const std::vector<std::size_t> owned = flagged(read);
        for (const std::size_t i : owned) {
            // A flagged record names its own blueprint, has an ML and a PL field,
            // and its fields are what its text says.
            const OwnedRecord& rec = read.strOwned[i];
            fuzz::Check(rec.complete, "an owned record has three fields");
            fuzz::Check(rec.typeId.has_value(), "an owned record has a type ID");
            fuzz::Check(
                record::Field(read.strBPs[i], record::kFieldTypeId) == numbers::IntText(rec.typeId.value_or(-1)),
                "an owned record belongs to the blueprint of its type ID");
            fuzz::Check(rec == owned::Read(rec.text, fmt), "an owned record is its text as read");
        }
        if (owned.empty())
            continue;

        // Every record survives a save and a start unchanged, fields past the PL
        // included: an unchanged file is written back as it was read.
        const std::string saved = storage::OwnedText(read);
        storage::ApplyOwned(saved, again, fmt);
        fuzz::Check(flagged(reread) == owned, "a saved owned flag reads back");
        for (const std::size_t i : owned)
            fuzz::Check(reread.strOwned[i] == read.strOwned[i], "a saved owned record reads back");
        fuzz::Check(storage::OwnedText(reread) == saved, "a saved owned file is written alike");
    }
    return 0;
}
