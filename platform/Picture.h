#pragma once
// A picture object: a bitmap, an icon or a metafile, known by its type and a
// handle. Pictures are shared; "none" is an empty pointer.
#include <cstdint>
#include <memory>

// What a picture holds (IPicture::Type).
namespace PictureType {
inline constexpr int Empty = 0;
inline constexpr int Bitmap = 1;
inline constexpr int Metafile = 2;
inline constexpr int Icon = 3;
inline constexpr int EnhancedMetafile = 4;
}  // namespace PictureType

class IPicture {
 public:
  virtual ~IPicture() = default;
  virtual int Type() const = 0;
  // The handle of the picture's image (an icon handle for an icon).
  virtual uint32_t Handle() const = 0;
  // The picture's own size in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

using Picture = std::shared_ptr<IPicture>;
