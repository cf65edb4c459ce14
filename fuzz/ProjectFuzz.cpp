// The project file reader: whatever it reads is written, read back and written
// again to the same text, unchanged; whatever it refuses it refuses with a Failure.
// The same bytes also make a project as the program can hold it (any 32-bit level,
// any run count, any finite figure held as the file keeps it), which must read back
// equal once written.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/Failure.h"
#include "fuzz/FuzzCheck.h"
#include "storage/ProjectFile.h"

using namespace brenta;

namespace {

// The input's bytes taken in turn as the numbers of a project.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Done() const { return at_ >= size_; }
    template <typename T>
    T Take()
    {
        T value{};
        const std::size_t n = std::min(sizeof(T), size_ - std::min(at_, size_));
        std::memcpy(&value, data_ + at_, n);
        at_ += sizeof(T);
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

storage::ProjectData Made(Bytes& bytes)
{
    storage::ProjectData p;
    const auto typeId = [&] { return static_cast<std::int32_t>(bytes.Take<std::uint16_t>() % 30909); };
    const auto figure = [&] {
        const double value = std::fabs(bytes.Take<double>());
        return std::isfinite(value) ? value : 1.0;
    };
    while (!bytes.Done()) {
        switch (bytes.Take<std::uint8_t>() % 6) {
        case 0: {
            storage::ProjectJob job;
            job.blueprint = typeId();
            job.runs = std::max<std::int32_t>(1, bytes.Take<std::int32_t>());
            const std::uint8_t typed = bytes.Take<std::uint8_t>();
            if (typed & 1)
                job.ml = bytes.Take<std::int32_t>();
            if (typed & 2)
                job.pl = bytes.Take<std::int32_t>();
            p.jobs.push_back(job);
            break;
        }
        case 1:
            p.stock[typeId()] = figure();
            break;
        case 2:
            p.salePrices[typeId()] = figure();
            break;
        case 3:
            p.bought[typeId()] = figure();
            break;
        default:
            p.flips[typeId()] = (bytes.Take<std::uint8_t>() & 1) != 0;
            break;
        }
    }
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    const storage::ProjectData held = storage::Normalised(Made(bytes));
    fuzz::Check(storage::ReadProject(storage::ProjectText(held)) == held, "a project held reads back equal");

    storage::ProjectData project;
    try {
        project = storage::ReadProject(fuzz::Text(data, size));
    } catch (const Failure&) {
        return 0;
    }
    const std::string saved = storage::ProjectText(project);
    const storage::ProjectData again = storage::ReadProject(saved);
    fuzz::Check(again == storage::Normalised(project), "a saved project reads back as the program holds it");
    fuzz::Check(storage::ProjectText(again) == saved, "a saved project reads back as it was saved");
    return 0;
}
