// The owned blueprints file reader over the shipped catalogue, and the file written
// from what it read read back again.

#include <cstddef>
#include <cstdint>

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
    for (const NumberFormat& fmt : fuzz::kFormats) {
        storage::ApplyOwned(content, cat, fmt);
        fuzz::Check(cat.bOwned.size() == static_cast<std::size_t>(kBlueprintCount), "one flag per blueprint");

        bool anyOwned = false;
        for (std::size_t i = 0; i < cat.bOwned.size(); ++i) {
            if (!cat.bOwned[i])
                continue;
            anyOwned = true;
            // A flagged record names its own blueprint, has an ML and a PL field,
            // and its fields are what its text says.
            const OwnedRecord& owned = read.strOwned[i];
            fuzz::Check(owned.complete, "an owned record has three fields");
            fuzz::Check(owned.typeId.has_value(), "an owned record has a type ID");
            fuzz::Check(
                record::Field(cat.strBPs[i], record::kFieldTypeId) == numbers::IntText(owned.typeId.value_or(-1)),
                "an owned record belongs to the blueprint of its type ID");
            fuzz::Check(owned == owned::Read(owned.text, fmt), "an owned record is its text as read");
        }
        if (!anyOwned)
            continue;

        // Every record survives a save and a start unchanged, fields past the PL
        // included: an unchanged file is written back as it was read.
        storage::ApplyOwned(storage::OwnedText(read), again, fmt);
        for (std::size_t i = 0; i < read.bOwned.size(); ++i) {
            fuzz::Check(reread.bOwned[i] == read.bOwned[i], "a saved owned flag reads back");
            if (read.bOwned[i])
                fuzz::Check(reread.strOwned[i] == read.strOwned[i], "a saved owned record reads back");
        }
        fuzz::Check(storage::OwnedText(reread) == storage::OwnedText(read), "a saved owned file is written alike");
    }
    return 0;
}
