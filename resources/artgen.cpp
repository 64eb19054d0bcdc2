// artgen: turns the artwork's text sources (*.art) into the bitmap, icon and
// cursor files the programs carry, plus the resource script that names them
// and a header with their numbers. Every picture of both programs is made
// this way. Built for the build machine and run by the build; never shipped.
//
//   artgen OUTDIR SOURCE...
// writes OUTDIR/<Name>.bmp for every image, OUTDIR/<Name>.ico for every
// icon (all its sizes in one file), OUTDIR/<Name>.cur for every cursor,
// OUTDIR/artwork.rc and OUTDIR/artwork_ids.h. Any error in a source stops
// with its file and line, so a typo never turns into a silently wrong
// picture.
//
// Source format, one statement a line, '#' at the start of a line is a
// comment, colours are written #RRGGBB (or #RRGGBBAA where a see-through
// pixel can be, in icons and cursors: AA = 00 see-through, FF opaque):
//   image ID Name W H  what it shows     starts a bitmap (filled white)
//   icon ID Name W H  what it shows      starts one size of an icon (filled
//                                        see-through); the sizes of one
//                                        icon share its ID and Name
//   cursor ID Name W H X Y  what         starts a black-and-white cursor with
//                                        its hot spot at X, Y (filled
//                                        see-through); only black, white
//                                        and see-through pixels
//   pal C #RRGGBB                        grid character C means that colour
//   fill X Y W H #RRGGBB                 solid rectangle
//   rect X Y W H #RRGGBB                 1-pixel outline
//   vgrad X Y W H #TOP #BOTTOM           linear gradient, top to bottom
//   hgrad X Y W H #LEFT #RIGHT           linear gradient, left to right
//   pixel X Y #RRGGBB
//   line X0 Y0 X1 Y1 #RRGGBB             straight line, both ends drawn
//   disc CX CY R #RRGGBB                 filled circle
//   grid X Y [SCALE]                     rows of palette characters until
//   ...                                  "end"; a blank (space) leaves the
//   end                                  pixel as it is
//   glyph NAME / rows of '#' and '.' / end   a reusable one-colour shape
//   stamp NAME X Y SCALE #RRGGBB         draws a glyph
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class Kind { kBitmap, kIcon, kCursor };

struct Image {
  Kind kind = Kind::kBitmap;
  int id = 0;
  std::string name;
  std::string what;
  int w = 0;
  int h = 0;
  int hot_x = 0, hot_y = 0;    // cursors
  std::vector<uint32_t> px;    // 0xRRGGBB, row 0 at the top
  std::vector<uint8_t> alpha;  // 255 opaque, 0 see-through
  void Set(int x, int y, uint32_t c, uint8_t a = 255) {
    if (x >= 0 && y >= 0 && x < w && y < h) {
      px[static_cast<size_t>(y) * w + x] = c;
      alpha[static_cast<size_t>(y) * w + x] = a;
    }
  }
};

// A colour as written in a source, with its opacity.
struct Paint {
  uint32_t rgb = 0;
  uint8_t alpha = 255;
};

struct Error : std::runtime_error {
  using std::runtime_error::runtime_error;
};

uint32_t ParseColor(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') throw Error("colour must be #RRGGBB: " + s);
  size_t used = 0;
  const unsigned long v = std::stoul(s.substr(1), &used, 16);
  if (used != 6) throw Error("bad colour: " + s);
  return static_cast<uint32_t>(v);
}

Paint ParsePaint(const std::string& s) {
  if (s.size() != 9) return Paint{ParseColor(s), 255};
  const Paint p{ParseColor(s.substr(0, 7)), 0};
  size_t used = 0;
  const unsigned long a = std::stoul(s.substr(7), &used, 16);
  if (used != 2) throw Error("bad colour: " + s);
  return Paint{p.rgb, static_cast<uint8_t>(a)};
}

int ParseInt(const std::string& s) {
  size_t used = 0;
  const int v = std::stoi(s, &used, 10);
  if (used != s.size()) throw Error("not a number: " + s);
  return v;
}

uint32_t Blend(uint32_t a, uint32_t b, int num, int den) {
  uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int x = static_cast<int>((a >> shift) & 0xFF), y = static_cast<int>((b >> shift) & 0xFF);
    const int m = den == 0 ? x : (x * (den - num) + y * num + den / 2) / den;
    out |= static_cast<uint32_t>(m) << shift;
  }
  return out;
}

void Put16(std::string& o, uint32_t v) {
  o += static_cast<char>(v & 0xFF);
  o += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& o, uint32_t v) {
  Put16(o, v & 0xFFFF);
  Put16(o, v >> 16);
}

void WriteFile(const std::string& o, const std::string& path) {
  std::ofstream f(path, std::ios::binary);
  f.write(o.data(), static_cast<std::streamsize>(o.size()));
  if (!f) throw Error("cannot write " + path);
}

// 24-bit bottom-up Windows bitmap file.
void WriteBmp(const Image& img, const std::string& path) {
  const uint32_t stride = (static_cast<uint32_t>(img.w) * 3 + 3) & ~3u;
  const uint32_t data = stride * static_cast<uint32_t>(img.h);
  std::string o;
  o += "BM";
  Put32(o, 54 + data);
  Put32(o, 0);
  Put32(o, 54);
  Put32(o, 40);
  Put32(o, static_cast<uint32_t>(img.w));
  Put32(o, static_cast<uint32_t>(img.h));
  Put16(o, 1);
  Put16(o, 24);
  Put32(o, 0);
  Put32(o, data);
  Put32(o, 2835);
  Put32(o, 2835);
  Put32(o, 0);
  Put32(o, 0);
  for (int y = img.h - 1; y >= 0; --y) {
    uint32_t n = 0;
    for (int x = 0; x < img.w; ++x) {
      const uint32_t c = img.px[static_cast<size_t>(y) * img.w + x];
      o += static_cast<char>(c & 0xFF);          // blue
      o += static_cast<char>((c >> 8) & 0xFF);   // green
      o += static_cast<char>((c >> 16) & 0xFF);  // red
      n += 3;
    }
    for (; n < stride; ++n) o += '\0';
  }
  WriteFile(o, path);
}

// The bitmap header of an icon or cursor image: the height counts the
// colour rows and the mask rows.
void PutIconHeader(std::string& o, const Image& img, int bits, uint32_t data) {
  Put32(o, 40);
  Put32(o, static_cast<uint32_t>(img.w));
  Put32(o, static_cast<uint32_t>(img.h) * 2);
  Put16(o, 1);
  Put16(o, static_cast<uint32_t>(bits));
  Put32(o, 0);
  Put32(o, data);
  Put32(o, 0);
  Put32(o, 0);
  Put32(o, 0);
  Put32(o, 0);
}

// Bottom-up 1-bit rows, each padded to 32 bits; bit set where on(x, y).
template <class On>
std::string MaskRows(const Image& img, On on) {
  const int stride = ((img.w + 31) / 32) * 4;
  std::string o;
  for (int y = img.h - 1; y >= 0; --y) {
    std::string row(static_cast<size_t>(stride), '\0');
    for (int x = 0; x < img.w; ++x)
      if (on(x, y)) row[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    o += row;
  }
  return o;
}

// One image of an icon file: 32-bit colour with its alpha, and the mask
// that older systems use (set where see-through).
std::string IconImage(const Image& img) {
  std::string colour;
  for (int y = img.h - 1; y >= 0; --y) {
    for (int x = 0; x < img.w; ++x) {
      const size_t i = static_cast<size_t>(y) * img.w + x;
      const uint32_t c = img.alpha[i] == 0 ? 0 : img.px[i];
      Put32(colour, c | static_cast<uint32_t>(img.alpha[i]) << 24);
    }
  }
  const std::string mask = MaskRows(
      img, [&](int x, int y) { return img.alpha[static_cast<size_t>(y) * img.w + x] == 0; });
  std::string o;
  PutIconHeader(o, img, 32, static_cast<uint32_t>(colour.size() + mask.size()));
  return o + colour + mask;
}

// A cursor image: the two-colour palette, then the colour mask (white where
// white) and the see-through mask, as CreateCursor takes them.
std::string CursorImage(const Image& img) {
  for (size_t i = 0; i < img.px.size(); ++i) {
    if (img.alpha[i] != 0 && img.alpha[i] != 255)
      throw Error(img.name + ": half see-through pixel");
    if (img.alpha[i] == 255 && img.px[i] != 0 && img.px[i] != 0xFFFFFF)
      throw Error(img.name + ": a cursor is black, white and see-through only");
  }
  const std::string colour = MaskRows(img, [&](int x, int y) {
    const size_t i = static_cast<size_t>(y) * img.w + x;
    return img.alpha[i] == 255 && img.px[i] == 0xFFFFFF;
  });
  const std::string mask = MaskRows(
      img, [&](int x, int y) { return img.alpha[static_cast<size_t>(y) * img.w + x] == 0; });
  std::string o;
  PutIconHeader(o, img, 1, static_cast<uint32_t>(colour.size() + mask.size()));
  Put32(o, 0x000000);
  Put32(o, 0xFFFFFF);
  return o + colour + mask;
}

// An .ico (type 1) or .cur (type 2) file of the given images.
void WriteIconFile(const std::vector<const Image*>& images, const std::string& path) {
  const bool cursor = images.front()->kind == Kind::kCursor;
  std::string o, data;
  Put16(o, 0);
  Put16(o, cursor ? 2 : 1);
  Put16(o, static_cast<uint32_t>(images.size()));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (const Image* img : images) {
    const std::string bits = cursor ? CursorImage(*img) : IconImage(*img);
    o += static_cast<char>(img->w >= 256 ? 0 : img->w);
    o += static_cast<char>(img->h >= 256 ? 0 : img->h);
    o += static_cast<char>(cursor ? 2 : 0);  // colours in the palette
    o += '\0';
    Put16(o, cursor ? static_cast<uint32_t>(img->hot_x) : 1);  // planes, or the hot spot
    Put16(o, cursor ? static_cast<uint32_t>(img->hot_y) : 32);
    Put32(o, static_cast<uint32_t>(bits.size()));
    Put32(o, offset);
    offset += static_cast<uint32_t>(bits.size());
    data += bits;
  }
  WriteFile(o + data, path);
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

class Parser {
 public:
  std::vector<Image> images;

  void ParseFile(const std::string& path) {
    std::ifstream f(path);
    if (!f) throw Error("cannot read " + path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      lines.push_back(l);
    }
    size_t i = 0;
    try {
      while (i < lines.size()) Statement(lines, i);
    } catch (const std::exception& e) {
      throw Error(path + ":" + std::to_string(i) + ": " + e.what());
    }
  }

 private:
  std::map<char, Paint> pal_;
  std::map<std::string, std::vector<std::string>> glyphs_;

  Image& Cur() {
    if (images.empty()) throw Error("drawing before the first image");
    return images.back();
  }

  static void Need(const std::vector<std::string>& w, size_t n) {
    if (w.size() != n) throw Error("'" + w[0] + "' takes " + std::to_string(n - 1) + " arguments");
  }

  std::vector<std::string> Block(const std::vector<std::string>& lines, size_t& i) {
    std::vector<std::string> rows;
    for (; i < lines.size(); ++i) {
      if (lines[i].find_first_not_of(' ') != std::string::npos &&
          lines[i].substr(lines[i].find_first_not_of(' ')) == "end") {
        ++i;
        return rows;
      }
      rows.push_back(lines[i]);
    }
    throw Error("block without 'end'");
  }

  void Statement(const std::vector<std::string>& lines, size_t& i) {
    const std::string& line = lines[i++];
    if (line.empty() || line[0] == '#') return;
    const auto w = Words(line);
    if (w.empty()) return;
    const std::string& op = w[0];
    if (op == "image" || op == "icon" || op == "cursor") {
      Image img;
      img.kind = op == "image" ? Kind::kBitmap : op == "icon" ? Kind::kIcon : Kind::kCursor;
      const size_t what = img.kind == Kind::kCursor ? 8 : 6;
      if (w.size() < what) {
        throw Error(img.kind == Kind::kCursor ? "cursor ID Name W H X Y description"
                                              : op + " ID Name W H description");
      }
      img.id = ParseInt(w[1]);
      img.name = w[2];
      img.w = ParseInt(w[3]);
      img.h = ParseInt(w[4]);
      if (img.w <= 0 || img.h <= 0 || img.w > 4096 || img.h > 4096) throw Error("bad size");
      if (img.kind != Kind::kBitmap && (img.w > 256 || img.h > 256)) throw Error("bad size");
      if (img.kind == Kind::kCursor) {
        img.hot_x = ParseInt(w[5]);
        img.hot_y = ParseInt(w[6]);
        if (img.hot_x < 0 || img.hot_y < 0 || img.hot_x >= img.w || img.hot_y >= img.h)
          throw Error("hot spot outside the cursor");
      }
      for (size_t k = what - 1; k < w.size(); ++k) img.what += (k > what - 1 ? " " : "") + w[k];
      for (const Image& o : images) {
        // The sizes of one icon share its number and name; nothing else does.
        const bool same_icon = img.kind == Kind::kIcon && o.kind == Kind::kIcon && o.id == img.id &&
                               o.name == img.name;
        if (same_icon && o.w == img.w && o.h == img.h) throw Error("icon size twice: " + img.name);
        if (!same_icon && (o.id == img.id || o.name == img.name))
          throw Error("duplicate image " + img.name);
      }
      const bool clear = img.kind != Kind::kBitmap;
      img.px.assign(static_cast<size_t>(img.w) * img.h, clear ? 0 : 0xFFFFFF);
      img.alpha.assign(static_cast<size_t>(img.w) * img.h, clear ? 0 : 255);
      images.push_back(img);
      pal_.clear();
    } else if (op == "pal") {
      Need(w, 3);
      if (w[1].size() != 1) throw Error("palette key is one character");
      pal_[w[1][0]] = ParsePaint(w[2]);
    } else if (op == "fill" || op == "rect" || op == "vgrad" || op == "hgrad") {
      Need(w, op == "fill" || op == "rect" ? 6 : 7);
      Image& img = Cur();
      const int x = ParseInt(w[1]), y = ParseInt(w[2]), ww = ParseInt(w[3]), hh = ParseInt(w[4]);
      const uint32_t a = ParseColor(w[5]);
      const uint32_t b = w.size() > 6 ? ParseColor(w[6]) : a;
      for (int dy = 0; dy < hh; ++dy) {
        for (int dx = 0; dx < ww; ++dx) {
          if (op == "rect" && dx != 0 && dy != 0 && dx != ww - 1 && dy != hh - 1) continue;
          uint32_t c = a;
          if (op == "vgrad") c = Blend(a, b, dy, hh - 1);
          if (op == "hgrad") c = Blend(a, b, dx, ww - 1);
          img.Set(x + dx, y + dy, c);
        }
      }
    } else if (op == "pixel") {
      Need(w, 4);
      Cur().Set(ParseInt(w[1]), ParseInt(w[2]), ParseColor(w[3]));
    } else if (op == "line") {
      Need(w, 6);
      int x0 = ParseInt(w[1]), y0 = ParseInt(w[2]);
      const int x1 = ParseInt(w[3]), y1 = ParseInt(w[4]);
      const uint32_t c = ParseColor(w[5]);
      const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
      const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
      int err = dx + dy;
      for (;;) {
        Cur().Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
          err += dy;
          x0 += sx;
        }
        if (e2 <= dx) {
          err += dx;
          y0 += sy;
        }
      }
    } else if (op == "disc") {
      Need(w, 5);
      const int cx = ParseInt(w[1]), cy = ParseInt(w[2]), r = ParseInt(w[3]);
      const uint32_t c = ParseColor(w[4]);
      for (int y = -r; y <= r; ++y)
        for (int x = -r; x <= r; ++x)
          if (x * x + y * y <= r * r + r) Cur().Set(cx + x, cy + y, c);
    } else if (op == "grid") {
      if (w.size() != 3 && w.size() != 4) throw Error("grid X Y [SCALE]");
      const int x = ParseInt(w[1]), y = ParseInt(w[2]);
      const int s = w.size() == 4 ? ParseInt(w[3]) : 1;
      const auto rows = Block(lines, i);
      Image& img = Cur();
      for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t k = 0; k < rows[r].size(); ++k) {
          const char ch = rows[r][k];
          if (ch == ' ') continue;
          auto it = pal_.find(ch);
          if (it == pal_.end()) throw Error(std::string("grid character not in palette: ") + ch);
          for (int a = 0; a < s; ++a)
            for (int b = 0; b < s; ++b)
              img.Set(x + static_cast<int>(k) * s + b, y + static_cast<int>(r) * s + a,
                      it->second.rgb, it->second.alpha);
        }
      }
    } else if (op == "glyph") {
      Need(w, 2);
      glyphs_[w[1]] = Block(lines, i);
    } else if (op == "stamp") {
      Need(w, 6);
      auto it = glyphs_.find(w[1]);
      if (it == glyphs_.end()) throw Error("unknown glyph " + w[1]);
      const int x = ParseInt(w[2]), y = ParseInt(w[3]), s = ParseInt(w[4]);
      const uint32_t c = ParseColor(w[5]);
      const auto& rows = it->second;
      for (size_t r = 0; r < rows.size(); ++r)
        for (size_t k = 0; k < rows[r].size(); ++k) {
          if (rows[r][k] == '.' || rows[r][k] == ' ') continue;
          if (rows[r][k] != '#') throw Error("glyph rows hold '#' and '.' only");
          for (int a = 0; a < s; ++a)
            for (int b = 0; b < s; ++b)
              Cur().Set(x + static_cast<int>(k) * s + b, y + static_cast<int>(r) * s + a, c);
        }
    } else {
      throw Error("unknown statement '" + op + "'");
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: artgen OUTDIR SOURCE...\n";
    return 2;
  }
  const std::string out = argv[1];
  Parser p;
  try {
    for (int a = 2; a < argc; ++a) p.ParseFile(argv[a]);
    std::string rc = "// Made by artgen from the artwork's .art sources; do not edit.\n";
    std::string ids =
        "// Resource numbers of the artwork, made by artgen from .art sources; do not edit.\n"
        "#pragma once\n\nnamespace morv::art {\n";
    for (size_t i = 0; i < p.images.size(); ++i) {
      const Image& img = p.images[i];
      const std::string size = std::to_string(img.w) + " x " + std::to_string(img.h);
      if (img.kind == Kind::kBitmap) {
        WriteBmp(img, out + "/" + img.name + ".bmp");
        rc +=
            "// " + img.what + "\n" + std::to_string(img.id) + " BITMAP \"" + img.name + ".bmp\"\n";
        ids += "// " + img.what + " (" + size + ")\nconstexpr int k" + img.name + " = " +
               std::to_string(img.id) + ";\n";
        continue;
      }
      // An icon's sizes go into one file, written at its first size.
      bool seen = false;
      for (size_t k = 0; k < i; ++k) seen = seen || p.images[k].name == img.name;
      if (seen) continue;
      std::vector<const Image*> sizes;
      std::string all;
      for (const Image& o : p.images) {
        if (o.name != img.name) continue;
        sizes.push_back(&o);
        all += (all.empty() ? "" : ", ") + std::to_string(o.w) + " x " + std::to_string(o.h);
      }
      const bool cursor = img.kind == Kind::kCursor;
      const std::string file = img.name + (cursor ? ".cur" : ".ico");
      WriteIconFile(sizes, out + "/" + file);
      rc += "// " + img.what + "\n" + std::to_string(img.id) +
            (cursor ? " CURSOR \"" : " ICON \"") + file + "\"\n";
      ids += "// " + img.what + " (" + (cursor ? "cursor " : "icon ") + all + ")\nconstexpr int k" +
             img.name + " = " + std::to_string(img.id) + ";\n";
    }
    ids += "}  // namespace morv::art\n";
    std::ofstream(out + "/artwork.rc") << rc;
    std::ofstream(out + "/artwork_ids.h") << ids;
  } catch (const std::exception& e) {
    std::cerr << "artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
