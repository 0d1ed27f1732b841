// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/biff/Drawing.h"

#include <algorithm>

#include "engine/biff/OfficeArtHeader.h"
#include "engine/core/ByteCursor.h"

namespace pagrin::engine::biff {

namespace {
// OfficeArt record types ([MS-ODRAW] 2.2 and [MS-XLS] 2.5.193 for the client records).
constexpr uint16_t kSpgrContainer = 0xF003;
constexpr uint16_t kSpContainer = 0xF004;
constexpr uint16_t kFsp = 0xF00A;
constexpr uint16_t kFopt = 0xF00B;
constexpr uint16_t kFspgr = 0xF009;
constexpr uint16_t kChildAnchor = 0xF00F;
constexpr uint16_t kClientAnchor = 0xF010;
constexpr uint16_t kClientData = 0xF011;
constexpr uint16_t kTertiaryFopt = 0xF122;
constexpr uint8_t kContainerVersion = 0x0F;

// Property ids ([MS-ODRAW] 2.3).
constexpr uint16_t kPropPib = 0x0104;
constexpr uint16_t kPropFillColor = 0x0181;
constexpr uint16_t kPropGroupBooleans = 0x03BF;
constexpr uint32_t kGroupHidden = 0x00000002;
constexpr uint32_t kGroupUseHidden = 0x00020000;

// ftCmo and the OBJ subrecords around it ([MS-XLS] 2.4.181, 2.5.143).
constexpr uint16_t kFtEnd = 0x0000;
constexpr uint16_t kFtCmo = 0x0015;
constexpr uint16_t kFtLbsData = 0x0013;
constexpr uint16_t kFtCbls = 0x000A;
constexpr uint16_t kFtCblsData = 0x0012;
constexpr uint16_t kCblsDataSize = 8;
constexpr uint16_t kCmoPrint = 0x0010;
constexpr uint8_t kLctAutoFilter = 0x03;

// Nesting bound: real drawings nest groups a few levels deep.
constexpr int kMaxDepth = 32;

using Header = OfficeArtHeader;

constexpr uint16_t kComplex = 0x8000;  // the property's value is the size of its complex data
constexpr uint16_t kBid = 0x4000;      // the value is a blip store index

// OfficeArtFSP grfPersistent bits ([MS-ODRAW] 2.2.40).
constexpr uint32_t kFspFlipH = 0x40;
constexpr uint32_t kFspFlipV = 0x80;

// Properties of an OfficeArtFOPT / OfficeArtTertiaryFOPT: `count` fixed entries, then the
// complex data of those that have it, in the same order.
void readProperties(std::span<const std::byte> data, uint16_t count, DrawingShape& shape) {
    ByteCursor in(data);
    std::vector<std::pair<uint16_t, uint32_t>> complex;
    for (uint16_t i = 0; i < count; ++i) {
        const uint16_t opid = in.readU16();
        const uint32_t value = in.readU32();
        if (!in.ok()) return;
        const uint16_t id = opid & 0x3FFF;
        shape.properties[id] = value;
        if (opid & kComplex) complex.emplace_back(id, value);
        if (id == kPropPib && (opid & kBid)) shape.blipId = value;
        if (id == kPropFillColor) shape.fillColor = value;
        if (id == kPropGroupBooleans) shape.hidden = (value & kGroupUseHidden) && (value & kGroupHidden);
    }
    for (const auto& [id, size] : complex) {
        if (size > in.remaining()) return;
        const auto bytes = in.readBytes(size);
        shape.complexData[id].assign(bytes.begin(), bytes.end());
    }
}

std::array<int32_t, 4> readRect(ByteCursor& in) {
    std::array<int32_t, 4> r{};
    for (int32_t& v : r) v = int32_t(in.readU32());
    return r;
}

// Hands each record in `data` to visit(header, body), in order, a truncated last one with the
// body that is there. False when the data ended inside a record or visit returned false.
template <class Visit>
bool forEachRecord(std::span<const std::byte> data, Visit visit) {
    ByteCursor in(data);
    while (in.remaining() >= 8) {
        Header h;
        if (!readOfficeArtHeader(in, h)) return false;
        const auto body = in.readBytes(std::min<size_t>(h.length, in.remaining()));
        if (!visit(h, body) || body.size() != h.length) return false;
    }
    return true;
}

class Walker {
public:
    explicit Walker(std::vector<DrawingShape>& out) : m_out(out) {}

    // Walks the records in `data`. Returns false when the data ended inside a record.
    bool walk(std::span<const std::byte> data, int depth) {
        if (depth > kMaxDepth) return false;
        return forEachRecord(data, [&](const Header& h, std::span<const std::byte> body) {
            if (h.type == kSpgrContainer) return walkGroup(body, depth + 1, Scope{}, true);
            if (h.type == kSpContainer) {
                shapeOf(body, Scope{}, false, false);
                return true;
            }
            return h.version != kContainerVersion || walk(body, depth + 1);
        });
    }

private:
    // Where a group's shapes belong: the outermost group's anchor (which they print at) and the
    // listed group shape they are members of.
    struct Scope {
        std::optional<ClientAnchor> anchor;
        std::optional<size_t> parent;
        bool inGroup = false;
    };

    // A group container. The sheet's outermost one holds the patriarch and the sheet's
    // shapes, each with its own anchor. In any other, the first shape is the group itself and
    // every shape inside takes the anchor of the outermost group.
    bool walkGroup(std::span<const std::byte> data, int depth, Scope scope, bool patriarch) {
        if (depth > kMaxDepth) return false;
        bool first = true;
        Scope members = scope;
        return forEachRecord(data, [&](const Header& h, std::span<const std::byte> body) {
            if (h.type == kSpContainer) {
                if (first && !patriarch) {
                    // The group's own shape: a member of the group around it, if any.
                    const std::optional<size_t> listed = shapeOf(body, scope, scope.inGroup, true);
                    if (!scope.anchor) members.anchor = m_ownAnchor;
                    members.parent = listed;
                    members.inGroup = true;
                } else {
                    shapeOf(body, patriarch ? Scope{} : members, !patriarch, false);
                }
                first = false;
            } else if (h.type == kSpgrContainer) {
                first = false;
                return walkGroup(body, depth + 1, patriarch ? Scope{} : members, false);
            }
            return true;
        });
    }

    // One shape container. Lists the shape when it has client data and returns its index;
    // m_ownAnchor receives its own anchor.
    std::optional<size_t> shapeOf(std::span<const std::byte> data, const Scope& scope, bool inGroup, bool isGroup) {
        DrawingShape shape;
        bool clientData = false;
        m_ownAnchor.reset();
        forEachRecord(data, [&](const Header& h, std::span<const std::byte> body) {
            ByteCursor field(body);
            switch (h.type) {
                case kFsp: {
                    shape.shapeType = h.instance;
                    shape.shapeId = field.readU32();
                    const uint32_t flags = field.readU32();
                    if (field.ok()) {
                        shape.flipH = flags & kFspFlipH;
                        shape.flipV = flags & kFspFlipV;
                    }
                    break;
                }
                case kFspgr:
                    if (const auto r = readRect(field); field.ok()) shape.groupSpace = r;
                    break;
                case kChildAnchor:
                    if (const auto r = readRect(field); field.ok()) shape.childAnchor = r;
                    break;
                case kFopt:
                case kTertiaryFopt:
                    readProperties(body, h.instance, shape);
                    break;
                case kClientAnchor: {
                    field.readU16();  // fMove, fSize
                    ClientAnchor a;
                    a.firstCol = field.readU16();
                    a.firstColOffset = field.readU16();
                    a.firstRow = field.readU16();
                    a.firstRowOffset = field.readU16();
                    a.lastCol = field.readU16();
                    a.lastColOffset = field.readU16();
                    a.lastRow = field.readU16();
                    a.lastRowOffset = field.readU16();
                    if (field.ok()) m_ownAnchor = a;
                    break;
                }
                case kClientData:
                    clientData = true;
                    break;
                default:
                    break;
            }
            return true;
        });
        if (!clientData) return std::nullopt;
        shape.inGroup = inGroup;
        shape.isGroup = isGroup;
        shape.parent = scope.parent;
        const std::optional<ClientAnchor>& anchor = scope.anchor ? scope.anchor : m_ownAnchor;
        if (anchor) {
            shape.anchor = *anchor;
            shape.hasAnchor = true;
        }
        m_out.push_back(std::move(shape));
        return m_out.size() - 1;
    }

    std::vector<DrawingShape>& m_out;
    std::optional<ClientAnchor> m_ownAnchor;  // the last shape's own client anchor
};
}  // namespace

std::vector<DrawingShape> decodeDrawingShapes(std::span<const std::byte> officeArt) {
    std::vector<DrawingShape> shapes;
    Walker(shapes).walk(officeArt, 0);
    return shapes;
}

std::optional<ObjectInfo> decodeObj(std::span<const std::byte> data) {
    ByteCursor in(data);
    if (in.readU16() != kFtCmo) return std::nullopt;
    const uint16_t cmoSize = in.readU16();
    const size_t cmoStart = in.position();
    ObjectInfo info;
    info.type = in.readU16();
    info.id = in.readU16();
    info.print = in.readU16() & kCmoPrint;
    if (!in.ok()) return std::nullopt;
    in.seek(cmoStart + cmoSize);
    // The list data of a drop-down says whether the AutoFilter owns it. Its length field does
    // not give its size, so it is read field by field; other subrecords are skipped.
    while (in.ok() && in.remaining() >= 4) {
        const uint16_t ft = in.readU16();
        const uint16_t size = in.readU16();
        if (ft == kFtEnd) break;
        // FtCblsData ([MS-XLS] Obj, checkBox) is 8 bytes under 0x0012; some writers file those 8 bytes
        // under FtCbls' id instead (FtCbls itself, 0x000A, is 12 bytes of nothing).
        if ((ft == kFtCblsData || ft == kFtCbls) && size == kCblsDataSize) {
            const uint16_t checked = in.readU16();
            if (in.ok() && checked <= 2) info.checked = checked;
            in.skip(size - 2);
            continue;
        }
        if (ft != kFtLbsData) {
            in.skip(size);
            continue;
        }
        if (size == 0) break;
        const uint16_t formulaSize = in.readU16();
        in.skip(formulaSize);
        in.readU16();  // cLines
        in.readU16();  // iSel
        const uint16_t flags = in.readU16();
        if (in.ok()) info.autoFilter = (flags >> 8) == kLctAutoFilter;
        break;
    }
    return info;
}

}  // namespace pagrin::engine::biff
