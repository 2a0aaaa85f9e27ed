// Seeds of the hyperlink-scan fuzz target: typed notes with addresses of every kind, in both text forms.
#include "seedregistry.h"

namespace {

std::vector<FuzzSeed> hyperlinkScanSeeds()
{
    const auto seed = [](const char *name, char flags, const char *text) {
        QByteArray bytes;
        bytes.append(flags);
        bytes.append(char(40));
        bytes.append(text);
        return FuzzSeed { QStringLiteral("hyperlinkscan_fuzz"), QString::fromLatin1(name), bytes };
    };
    return {
        seed("web", 3, "See www.example.com. Or (http://example.org/a).\nMail bob@example.com, thanks"),
        seed("single-byte", 2, "SEEHTTP://EXAMPLE.COM name,bob@x.com say:joe@y.org"),
        seed("loose", 1, "www.example.zz quillbox://id.42#Maps dialer://555 ftp.x.biz..."),
        seed("unicode", 1, "\xc3\xa9t\xc3\xa9 http://b\xc3\xbc\x63her.de/\xe2\x82\xac mailto:a@b.c"),
    };
}

} // namespace

QB_FUZZ_SEEDS(hyperlinkScanSeeds);
