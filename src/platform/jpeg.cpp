// JPEG writing with libjpeg-turbo: RGB rows to a baseline JPEG file at a given quality.
#include "platform/jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

// jpeglib.h uses FILE and size_t without including their headers: it must come after <cstdio>.
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace platform {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: jump back to the
// writer, which cleans up and fails.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void OnError(j_common_ptr info) {
    ErrorManager* errors = reinterpret_cast<ErrorManager*>(info->err);
    std::longjmp(errors->jump, 1);
}

void OnMessage(j_common_ptr /*info*/) {}  // warnings stay quiet

// Where the encoder writes: a file, or a buffer of libjpeg's that the caller frees.
struct Destination {
    std::FILE* file = nullptr;
    unsigned char** buffer = nullptr;
    unsigned long* size = nullptr;
};

// Kept apart from the callers so that no object with a destructor lives across setjmp.
bool Encode(const Destination& to, const uint8_t* rgb, int width, int height, int quality) {
    jpeg_compress_struct info;
    ErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = OnError;
    errors.base.output_message = OnMessage;
    if (setjmp(errors.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    if (to.file != nullptr) {
        jpeg_stdio_dest(&info, to.file);
    } else {
        jpeg_mem_dest(&info, to.buffer, to.size);
    }
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE /* baseline tables */);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    while (info.next_scanline < info.image_height) {
        // libjpeg does not write through the row pointer; its interface is just not const.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + info.next_scanline * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool WriteJpeg(const std::string& path, const uint8_t* rgb, int width, int height, int quality) {
    if (rgb == nullptr || width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION ||
        height > JPEG_MAX_DIMENSION) {
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    Destination to;
    to.file = file;
    const bool encoded = Encode(to, rgb, width, height, std::clamp(quality, 1, 100));
    const bool closed = std::fclose(file) == 0;
    // A partly written file stays, as the screenshot's bitmap writer leaves its own: removing
    // it could remove something that was never ours (a device, a file opened by name).
    return encoded && closed;
}

bool EncodeJpeg(const uint8_t* rgb, int width, int height, int quality, std::vector<uint8_t>& out) {
    out.clear();
    if (rgb == nullptr || width <= 0 || height <= 0 || width > JPEG_MAX_DIMENSION ||
        height > JPEG_MAX_DIMENSION) {
        return false;
    }
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    Destination to;
    to.buffer = &buffer;
    to.size = &size;
    const bool encoded = Encode(to, rgb, width, height, std::clamp(quality, 1, 100));
    if (encoded && buffer != nullptr) out.assign(buffer, buffer + size);
    std::free(buffer);
    return encoded && !out.empty();
}

}  // namespace platform
