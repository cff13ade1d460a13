#pragma once
// Turns fetched bytes into a picture. Only PNG and JPEG are accepted, told apart by their
// first bytes (never by an address or a header the server sent); the size in the picture's
// own header is checked before anything is decoded, so a small file cannot claim a huge
// picture. Nothing else is ever done with the bytes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/picture.h"

namespace platform {

enum class PictureType { none, png, jpeg };

PictureType sniff_picture(const std::vector<uint8_t>& bytes);

// Width and height from the picture's header, when it has a readable one.
bool picture_header_size(const std::vector<uint8_t>& bytes, PictureType type, int* w, int* h);

std::optional<Picture> decode_picture(const std::vector<uint8_t>& bytes, int max_side,
                                      std::string* why);

}  // namespace platform
