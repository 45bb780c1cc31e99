// vorbis_pack IN.wav OUT.ogg [QUALITY]: the same sound as Ogg Vorbis (quality 0..1, default 0.5).
// The web build ships its effects this way: a tenth of the WAV's bytes, decoded by stb_vorbis.
#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Closer {
    void operator()(SNDFILE* f) const { sf_close(f); }
};
using File = std::unique_ptr<SNDFILE, Closer>;

int Fail(const char* what, const char* path, SNDFILE* f) {
    std::fprintf(stderr, "vorbis_pack: %s %s: %s\n", what, path, sf_strerror(f));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: vorbis_pack IN.wav OUT.ogg [QUALITY 0..1]\n");
        return 2;
    }
    double quality = argc == 4 ? std::atof(argv[3]) : 0.5;
    SF_INFO in{};
    File src(sf_open(argv[1], SFM_READ, &in));
    if (!src) return Fail("cannot read", argv[1], nullptr);
    SF_INFO out{};
    out.samplerate = in.samplerate;
    out.channels = in.channels;
    out.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    File dst(sf_open(argv[2], SFM_WRITE, &out));
    if (!dst) return Fail("cannot write", argv[2], nullptr);
    sf_command(dst.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    std::vector<float> block(4096 * static_cast<size_t>(in.channels));
    for (sf_count_t got; (got = sf_readf_float(src.get(), block.data(), 4096)) > 0;)
        if (sf_writef_float(dst.get(), block.data(), got) != got)
            return Fail("cannot write", argv[2], dst.get());
    if (sf_error(src.get()) != SF_ERR_NO_ERROR) return Fail("cannot decode", argv[1], src.get());
    return 0;
}
