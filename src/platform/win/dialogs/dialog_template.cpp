/*
 * Converts between dialog_template structs and the template bytes. writer appends little-endian
 * words, texts and zero padding to one byte vector, and reader walks a byte range, each read
 * answering false once the bytes end so that && chains stop at the first failure.
 * build_dialog_template writes only the standard layout, while parse_dialog_template reads the
 * standard and the extended one and drops fields the struct has no place for. The same
 * UTF-8/UTF-16 converters serve both directions, and dialog units become pixels through the base
 * units of the template's font.
 */
#include "platform/win/dialogs/dialog_template.h"

#include "platform/gfx/utf8_text.h"
#include "platform/win/core/metrics.h"
#include "platform/win/win_styles.h"

namespace ui {
namespace {

// ORDER: the predefined class atoms 0x0080 to 0x0085
const char* const atom_classes[] = {"BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"};

class writer {
public:
    void word(uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    }
    void dword(uint32_t v) {
        word(static_cast<uint16_t>(v));
        word(static_cast<uint16_t>(v >> 16));
    }
    // Writes the UTF-16 units of s and then a terminating zero word, so an empty s is a single
    // zero word.
    void text(const std::string& s) {
        for (char16_t c : utf8_to_utf16(s)) word(c);
        word(0);
    }
    void name_or_none(const std::string& s) {
        if (s.empty()) word(0);
        else text(s);
    }
    void align4() {
        while (out.size() % 4) out.push_back(0);
    }
    std::vector<uint8_t> out;
};

class reader {
public:
    reader(const uint8_t* b, size_t n) : bytes(b), size(n) {}
    bool word(uint16_t& v) {
        if (pos + 2 > size) return false;
        v = static_cast<uint16_t>(bytes[pos] | bytes[pos + 1] << 8);
        pos += 2;
        return true;
    }
    bool dword(uint32_t& v) {
        uint16_t lo = 0, hi = 0;
        if (!word(lo) || !word(hi)) return false;
        v = lo | static_cast<uint32_t>(hi) << 16;
        return true;
    }
    bool short_value(int16_t& v) {
        uint16_t w = 0;
        if (!word(w)) return false;
        v = static_cast<int16_t>(w);
        return true;
    }
    bool text(std::string& s) {
        std::u16string u;
        for (uint16_t c = 0;;) {
            if (!word(c)) return false;
            if (!c) break;
            u += static_cast<char16_t>(c);
        }
        s = utf16_to_utf8(u);
        return true;
    }
    // A name field: 0 none, 0xFFFF and an ordinal, or a text.
    bool name(std::string& s, uint16_t& ordinal) {
        // The first word is only peeked: a zero is then consumed alone, 0xFFFF is skipped and the
        // ordinal after it read, and any other value is the first unit of a text; ordinal stays 0
        // unless the 0xFFFF form was found.
        uint16_t first = 0;
        if (pos + 2 > size) return false;
        first = static_cast<uint16_t>(bytes[pos] | bytes[pos + 1] << 8);
        ordinal = 0;
        if (first == 0) return word(first);
        if (first == 0xFFFF) {
            pos += 2;
            return word(ordinal);
        }
        return text(s);
    }
    // Rounds pos up to a multiple of four counted from the start of the bytes, e.g. 13 becomes 16
    // and 16 stays 16.
    void align4() { pos = (pos + 3) & ~size_t(3); }
    bool skip(size_t n) {
        if (pos + n > size) return false;
        pos += n;
        return true;
    }

    const uint8_t* bytes;
    size_t size;
    size_t pos = 0;
};

// The extended layout puts a help id first, exstyle before style and a 32-bit id; the standard one
// has style first and a 16-bit id. A title ordinal becomes "#" and its number, e.g. 0x0064 gives
// "#100", and the creation data is skipped by the byte count read before it.
bool read_item(reader& r, bool extended, dialog_item_template& item) {
    r.align4();
    uint32_t help = 0, id32 = 0;
    uint16_t id16 = 0;
    bool ok = extended ? r.dword(help) && r.dword(item.exstyle) && r.dword(item.style)
                       : r.dword(item.style) && r.dword(item.exstyle);
    ok = ok && r.short_value(item.x) && r.short_value(item.y) && r.short_value(item.cx) && r.short_value(item.cy);
    ok = ok && (extended ? r.dword(id32) : r.word(id16));
    if (!ok) return false;
    item.id = extended ? static_cast<int>(id32) : id16;
    uint16_t atom = 0, title_ordinal = 0, extra = 0;
    if (!r.name(item.class_name, atom)) return false;
    if (atom >= 0x80 && atom <= 0x85) item.class_name = atom_classes[atom - 0x80];
    if (!r.name(item.text, title_ordinal) || !r.word(extra)) return false;
    if (title_ordinal) item.text = "#" + std::to_string(title_ordinal);
    return r.skip(extra);
}

}  // namespace

std::vector<uint8_t> build_dialog_template(const dialog_template& tpl) {
    writer w;
    w.dword(tpl.style);
    w.dword(tpl.exstyle);
    w.word(static_cast<uint16_t>(tpl.items.size()));
    for (int16_t v : {tpl.x, tpl.y, tpl.cx, tpl.cy}) w.word(static_cast<uint16_t>(v));
    w.name_or_none(tpl.menu);
    w.name_or_none(tpl.class_name);
    w.text(tpl.title);
    if (tpl.style & DS_SETFONT) {
        w.word(tpl.point_size);
        w.text(tpl.face);
    }
    for (const dialog_item_template& item : tpl.items) {
        w.align4();
        w.dword(item.style);
        w.dword(item.exstyle);
        for (int16_t v : {item.x, item.y, item.cx, item.cy}) w.word(static_cast<uint16_t>(v));
        w.word(static_cast<uint16_t>(item.id));
        // A class name equal to one of the six atom names, ignoring ASCII case, is written as
        // 0xFFFF and 0x80 plus its index, e.g. "edit" becomes 0xFFFF 0x0081; any other name is
        // written as a text.
        bool atom = false;
        for (uint16_t a = 0; a < 6 && !atom; ++a) {
            std::string upper;
            for (char c : item.class_name) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
            if (upper == atom_classes[a]) {
                w.word(0xFFFF);
                w.word(static_cast<uint16_t>(0x80 + a));
                atom = true;
            }
        }
        if (!atom) w.text(item.class_name);
        // The title is always written as a text, and the zero word after it gives the item no
        // creation data.
        w.text(item.text);
        w.word(0);
    }
    return w.out;
}

std::optional<dialog_template> parse_dialog_template(const uint8_t* bytes, size_t size) {
    if (!bytes) return std::nullopt;
    reader r(bytes, size);
    dialog_template tpl;
    uint16_t version = 0, signature = 0, count = 0, ordinal = 0;
    // Version 1 and signature 0xFFFF give the bytes 01 00 FF FF; the reader still starts at pos 0,
    // so both words are read again below.
    bool extended = size >= 4 && bytes[0] == 1 && bytes[1] == 0 && bytes[2] == 0xFF && bytes[3] == 0xFF;
    uint32_t help = 0;
    bool ok = extended ? r.word(version) && r.word(signature) && r.dword(help) && r.dword(tpl.exstyle) &&
                             r.dword(tpl.style)
                       : r.dword(tpl.style) && r.dword(tpl.exstyle);
    ok = ok && r.word(count) && r.short_value(tpl.x) && r.short_value(tpl.y) && r.short_value(tpl.cx) &&
         r.short_value(tpl.cy);
    // Menu and class ordinals go into one scratch variable and are not kept; only a menu or class
    // given as a text reaches tpl.
    ok = ok && r.name(tpl.menu, ordinal) && r.name(tpl.class_name, ordinal) && r.text(tpl.title);
    if (ok && (tpl.style & DS_SETFONT)) {
        uint16_t weight = 0, italic_charset = 0;
        // The extended layout carries weight, italic and charset after the point size; they are
        // read past and not stored.
        ok = r.word(tpl.point_size) && (!extended || (r.word(weight) && r.word(italic_charset))) && r.text(tpl.face);
    }
    // A single item that fails ends the loop and makes the whole parse answer none.
    for (uint16_t i = 0; ok && i < count; ++i) {
        dialog_item_template item;
        ok = read_item(r, extended, item);
        if (ok) tpl.items.push_back(std::move(item));
    }
    if (!ok) return std::nullopt;
    return tpl;
}

base_units template_base_units(const dialog_template& tpl) {
    // The cell size of the template's font, made at the height for point_size at the screen's DPI,
    // serves directly as the base units.
    text_size cell = (tpl.style & DS_SETFONT) ? font_cell_of({tpl.face, height_for_points(tpl.point_size, screen().dpi)})
                                              : font_cell(system_font());
    return {cell.cx, cell.cy};
}

// Horizontal values scale by base.cx/4 and vertical ones by base.cy/8, multiplied in 64 bits and
// rounded half away from zero: with base.cx 7, left 10 gives 70/4 = 17.5, so 18, and left -10
// gives -18.
Rect map_dialog_units(const Rect& units, base_units base) {
    auto mul_div = [](int a, int b, int c) {
        long long p = static_cast<long long>(a) * b;
        return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
    };
    return {mul_div(units.left, base.cx, 4), mul_div(units.top, base.cy, 8), mul_div(units.right, base.cx, 4),
            mul_div(units.bottom, base.cy, 8)};
}

std::u16string utf8_to_utf16(const std::string& text) {
    std::u16string out;
    for (char32_t cp : gfx::code_points(text)) {
        // Code points past the BMP become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving
        // 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf16_to_utf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t cp = text[i];
        // A high surrogate followed by a low one is joined into one code point and both units are
        // consumed; any other unit goes to utf8_of as it stands.
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
        out += gfx::utf8_of(cp);
    }
    return out;
}

}  // namespace ui
