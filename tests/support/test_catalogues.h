#pragma once
// Star and deep-sky catalogues opened from records written for one test;
// the file is removed when the last holder of the catalogue lets it go.
#include "catalog/nebula.h"
#include "catalog/star.h"
#include "support/catalog_records.h"

#include <memory>
#include <vector>

namespace orvtest {

template <class Catalogue>
std::shared_ptr<Catalogue> OpenCatalogue(const std::vector<std::uint8_t>& bytes)
{
    struct Held {
        explicit Held(const std::vector<std::uint8_t>& b) : file(b), cat(file.Path()) {}
        TempFile file;
        Catalogue cat;
    };
    auto held = std::make_shared<Held>(bytes);
    return std::shared_ptr<Catalogue>(held, &held->cat);
}

inline std::shared_ptr<TStar> MakeStars(const std::vector<StarRec>& recs)
{
    return OpenCatalogue<TStar>(StarBytes(recs));
}

inline std::shared_ptr<TNebula> MakeNebulae(const std::vector<NebRec>& recs)
{
    return OpenCatalogue<TNebula>(NebulaBytes(recs));
}

// A catalogue of its own, as a sky holds it. The catalogue reads its file
// whole when it opens, so the file goes at once.
template <class Catalogue>
std::unique_ptr<Catalogue> OwnCatalogue(const std::vector<std::uint8_t>& bytes)
{
    const TempFile file(bytes);
    return std::make_unique<Catalogue>(file.Path());
}

inline std::unique_ptr<TStar> SkyStars(const std::vector<StarRec>& recs)
{
    return OwnCatalogue<TStar>(StarBytes(recs));
}

inline std::unique_ptr<TNebula> SkyNebulae(const std::vector<NebRec>& recs)
{
    return OwnCatalogue<TNebula>(NebulaBytes(recs));
}

} // namespace orvtest
