// The outside panorama program as the desktop suite stands it in, started by the album with
// "-qpx": it takes one request, writes down the photos and transforms it was handed, "stitches"
// a panorama (the photos side by side) into the folder LUMIVAULT_PANORAMA_FOLDER names, sends it
// back and ends.
#include "src/actions/QPXExchange.h"
#include "src/settings/LocalMachine.h"
#include "tests/support/FakePanoramaPeer.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

int main(int argc, char** argv)
{
    const char* out = std::getenv("LUMIVAULT_PANORAMA_FOLDER");
    if (argc < 2 || std::string(argv[1]) != "-qpx" || !out)
        return 2;
    const std::filesystem::path folder(out);
    TestSupport::FakePanoramaPeer peer(LocalMachine::PanoramaClassId);
    const auto requests = peer.WaitForRequests(1, std::chrono::seconds(60));
    if (requests.empty() || !requests[0].read || requests[0].paths.IsEmpty())
        return 1;
    const auto& request = requests[0];
    {
        std::ofstream record(folder / "request.txt");
        for (INT_PTR i = 0; i < request.paths.GetSize(); ++i) {
            record << request.paths[i].ToUtf8();
            for (double coefficient : request.transforms[size_t(i)])
                record << ' ' << coefficient;
            record << '\n';
        }
    }
    const std::filesystem::path panorama = folder / "Panorama.jpg";
    std::vector<QImage> photos;
    int width = 0, height = 0;
    for (INT_PTR i = 0; i < request.paths.GetSize(); ++i) {
        photos.emplace_back(QString::fromStdString(request.paths[i].ToUtf8()));
        width += photos.back().width();
        height = std::max(height, photos.back().height());
    }
    QImage stitched(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    stitched.fill(Qt::black);
    {
        QPainter painter(&stitched);
        int x = 0;
        for (const QImage& photo : photos) {
            painter.drawImage(x, 0, photo);
            x += photo.width();
        }
    }
    if (!stitched.save(QString::fromStdString(panorama.string()), "JPEG"))
        return 1;
    const int answer = TestSupport::FakePanoramaPeer::Reply(
        request.block.sender, CString::FromUtf8((folder / "reply.dat").string()), CString::FromUtf8(panorama.string()));
    std::ofstream(folder / "answer.txt") << answer << '\n';
    return answer == 1 ? 0 : 1;
}
