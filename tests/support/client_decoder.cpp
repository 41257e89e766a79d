// The test server's decoder (tests/server/decode.py) run over what the client wrote. One decoder
// process serves the whole test program: Python starts once, not once a capture, because tests
// decode after every step of a table.
#include <string>
#include <vector>

#include "support/message_bytes.h"
#include "support/python.h"

namespace test_support {

namespace {

// The output lines of decode.py --serve for one capture, up to its "end"; false when the decoder
// did not answer (it is started again for the next capture).
bool Decode(PythonProcess& decoder, const std::string& capture, bool check,
            std::vector<std::string>& lines) {
    if (!decoder.Running() && !decoder.Start("tests/server/decode.py", {"--serve"}, true)) {
        return false;
    }
    const std::string request =
        std::string(check ? "capture check\n" : "capture\n") + capture + "end\n";
    if (decoder.SendAll(request)) {
        std::string line;
        while (decoder.ReadLine(line, 60000)) {
            if (line == "end") return true;
            lines.push_back(line);
        }
    }
    decoder.Stop(0);
    return false;
}

}  // namespace

std::vector<DecodedMessage> DecodeClientStreams(const std::vector<CapturedStream>& streams,
                                                bool check, std::vector<std::string>* failures) {
    static PythonProcess decoder;
    std::string capture;
    for (const CapturedStream& stream : streams) {
        capture += stream.server + " " + HexOf(stream.bytes) + "\n";
    }
    std::vector<std::string> lines;
    if (!Decode(decoder, capture, check, lines) && failures != nullptr) {
        failures->push_back("the decoder did not answer");
    }
    std::string output;
    for (const std::string& line : lines) {
        if (failures != nullptr && line.rfind("failed: ", 0) == 0) {
            failures->push_back(line.substr(8));
        }
        output += line + "\n";
    }
    return ParseRecordLines(output);
}

}  // namespace test_support
