/*
 * Reads land pieces from a polygon shapefile and its attribute table with shapelib, and decides
 * whether a piece exists at a given age. loadLandPieces opens both files under one base name and
 * checks the shape type, the record counts and the plate and age fields. It then turns each
 * shape's parts into rings.
 */
#include "shapes.h"

#include <shapefil.h>

#include <memory>
#include <stdexcept>

namespace mapmaker {

namespace {
// Ages within a millionth of a Ma count as equal.
constexpr double kAgeTolerance = 1e-6;

// These closers let unique_ptr release the shapelib handles on every exit, including each throw
// below.
struct ShpCloser {
    void operator()(SHPInfo* h) const { SHPClose(h); }
};
struct DbfCloser {
    void operator()(DBFInfo* h) const { DBFClose(h); }
};
struct ObjectDeleter {
    void operator()(SHPObject* o) const { SHPDestroyObject(o); }
};
}  // namespace

bool LandPiece::existsAt(double ageMa) const
{
    if (ageMa > fromAge + kAgeTolerance)
        return false;
    if (toAge <= 0)
        return true;
    // With toAge 5 a piece is absent at 5 and at 5.0000005 Ma, but present at 5.00001 Ma.
    return ageMa > toAge + kAgeTolerance;
}

std::vector<LandPiece> loadLandPieces(const std::string& shpPath)
{
    // One base name serves the .shp and .dbf files and the error messages.
    std::string base = shpPath;
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".shp") == 0)
        base.resize(base.size() - 4);
    std::unique_ptr<SHPInfo, ShpCloser> shp(SHPOpen(base.c_str(), "rb"));
    if (!shp)
        throw std::runtime_error("cannot read shapefile " + base + ".shp");
    std::unique_ptr<DBFInfo, DbfCloser> dbf(DBFOpen(base.c_str(), "rb"));
    if (!dbf)
        throw std::runtime_error("cannot read attribute table " + base + ".dbf");

    int count = 0, type = 0;
    SHPGetInfo(shp.get(), &count, &type, nullptr, nullptr);
    // Only 2-D polygons pass; other types, including polygons with Z or M values, are refused.
    if (type != SHPT_POLYGON)
        throw std::runtime_error(base + ".shp does not hold plain polygons");
    // Equal counts let record i hold the attributes of shape i.
    if (DBFGetRecordCount(dbf.get()) != count)
        throw std::runtime_error(base + ": shapes and attribute records differ in number");
    const int plateField = DBFGetFieldIndex(dbf.get(), "PLATEID1");
    const int fromField = DBFGetFieldIndex(dbf.get(), "FROMAGE");
    const int toField = DBFGetFieldIndex(dbf.get(), "TOAGE");
    if (plateField < 0 || fromField < 0 || toField < 0)
        throw std::runtime_error(base + ".dbf lacks PLATEID1, FROMAGE or TOAGE");

    std::vector<LandPiece> pieces;
    pieces.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<SHPObject, ObjectDeleter> obj(SHPReadObject(shp.get(), i));
        if (!obj)
            throw std::runtime_error(base + ".shp: cannot read shape " + std::to_string(i));
        LandPiece piece;
        piece.plate = DBFReadIntegerAttribute(dbf.get(), i, plateField);
        piece.fromAge = DBFReadDoubleAttribute(dbf.get(), i, fromField);
        piece.toAge = DBFReadDoubleAttribute(dbf.get(), i, toField);
        for (int p = 0; p < obj->nParts; ++p) {
            const int begin = obj->panPartStart[p];
            // A part runs up to the next part's start, and the last part runs to the vertex count:
            // starts 0 and 5 with 9 vertices give vertices 0–4 and 5–8.
            const int end = p + 1 < obj->nParts ? obj->panPartStart[p + 1] : obj->nVertices;
            Ring ring;
            for (int v = begin; v < end; ++v)
                ring.push_back({obj->padfX[v], obj->padfY[v]});
            // The closing vertex repeats the first one.
            if (ring.size() > 1 && ring.front().lon == ring.back().lon && ring.front().lat == ring.back().lat)
                ring.pop_back();
            // Rings with fewer than three vertices enclose no area and are dropped; holes stay as
            // ordinary rings because inside is decided by the even-odd rule.
            if (ring.size() >= 3)
                piece.rings.push_back(std::move(ring));
        }
        pieces.push_back(std::move(piece));  // empty pieces keep their place: indexes match the records
    }
    return pieces;
}

}  // namespace mapmaker
