// Links every picture library and asks each for its version, so a broken build of one of them
// fails here rather than in a codec.
#include <cstdio>
#include <cstring>
#include <csetjmp>

#include <zlib.h>
#include <png.h>
#include <tiffio.h>
#include <gif_lib.h>
#include <openjpeg.h>
extern "C" {
#include <jpeglib.h>
}

int main()
{
    int failures = 0;
    auto check = [&failures](const char* name, bool ok) {
        std::printf("%-10s %s\n", name, ok ? "ok" : "FAILED");
        if (!ok)
            ++failures;
    };

    check("zlib", std::strlen(zlibVersion()) > 0);
    check("libpng", png_access_version_number() >= 10600);
    check("libtiff", std::strstr(TIFFGetVersion(), "LIBTIFF") != nullptr);
    check("giflib", GifErrorString(D_GIF_ERR_NOT_GIF_FILE) != nullptr);
    check("openjpeg", opj_version()[0] == '2');

    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    check("libjpeg", cinfo.global_state != 0);
    jpeg_destroy_compress(&cinfo);

    return failures == 0 ? 0 : 1;
}
