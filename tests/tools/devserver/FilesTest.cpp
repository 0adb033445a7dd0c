/*
 * Covers the two files the dev server writes: a record with one JSON text per line, and a document
 * with the addresses the game reads. Both paths are set in the configuration before Start, which
 * must fail if either file cannot be written. Two tests use a fixture whose server is already
 * running. The other two build servers themselves, as they need several runs or a Start that
 * fails.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/testing/ScratchFolder.h"
#include "tests/tools/devserver/DevServerFixture.h"

namespace tools::devserver {
namespace {

using engine::testing::ScratchFolder;
using nlohmann::json;
using testing::Batch;
using testing::Envelope;

// Each line is parsed by itself, and parse throws on a blank or cut-off line, which fails the
// test. A file that cannot be opened gives an empty list.
std::vector<json> Lines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// A base of its own, so the folder exists before the server that writes into it.
struct Folder {
    ScratchFolder folder_{"mixsip-devserver"};
};

// Bases are constructed in the order listed and destroyed in reverse, so Folder must stay first:
// its member is used to build the configuration passed to the second base.
class DevServerFilesTest : protected Folder, public testing::DevServerTest {
protected:
    DevServerFilesTest() : DevServerTest(Files(folder_)) {}

    // Static because it is called before the DevServerTest base is constructed, when member
    // functions of this object may not be used yet.
    static ServerConfig Files(const ScratchFolder& folder) {
        ServerConfig config;
        config.recordFile = folder / "record.jsonl";
        config.endpointsFile = folder / "endpoints.json";
        return config;
    }
};

TEST_F(DevServerFilesTest, EndpointsFilePointsEveryHostTheGameReadsAtThisServer) {
    const json document = json::parse(ScratchFolder::Read(folder_ / "endpoints.json"));
    const std::string base = server_.BaseUrl();
    EXPECT_EQ(base, "http://127.0.0.1:" + std::to_string(server_.Port()));
    EXPECT_EQ(document, json({{"hosts",
                               {{"dwh", base},
                                {"abtesting", base},
                                {"adsconfig", base},
                                {"netcheck", base + "/netcheck"},
                                {"netcheck_fa", base + "/netcheck_fa"},
                                {"netcheck_zh", base + "/netcheck_zh"}}}}));
    // By the time Start has returned, the partial name must be gone and only the finished document
    // left.
    EXPECT_FALSE(std::filesystem::exists(folder_ / "endpoints.json.partial"));

    // The probe hosts are requested as they stand, so each must answer by itself.
    for (const auto& [name, url] : document["hosts"].items()) {
        // The remaining entries are the bare base address, with no path to request.
        if (!name.starts_with("netcheck")) continue;
        // The client already knows host and port, so cutting off the base leaves the path it
        // needs, such as /netcheck_fa.
        const auto reply = Get(url.get<std::string>().substr(base.size()));
        ASSERT_TRUE(reply) << name;
        EXPECT_EQ(reply->status, 200) << name;
    }
}

TEST_F(DevServerFilesTest, RecordFileHasOneJsonLinePerRecordedMessage) {
    Post("/event-log-v2", Envelope("u-1", "z_sdk_session_data"));
    Post("/batch/event-log-v2",
         Batch({Envelope("u-2", "z_sdk_level_data"), Envelope("u-1", "z_sdk_level_data")}));
    Control("clear");  // the file keeps the full history
    Get("/netcheck");

    const std::vector<json> lines = Lines(folder_ / "record.jsonl");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["uuid"], "u-1");
    EXPECT_EQ(lines[1]["uuid"], "u-2");
    EXPECT_EQ(lines[2]["duplicate"], true);
    EXPECT_EQ(lines[3], Record()[0]);
}

TEST(DevServerFiles, RecordFileIsAppendedToAcrossRuns) {
    ScratchFolder folder("mixsip-devserver");
    for (int run = 0; run < 2; ++run) {
        ServerConfig config;
        config.recordFile = folder / "record.jsonl";
        // The server goes out of scope at the end of each pass, so the second run finds the file
        // the first one left. Truncating it on opening would leave one line, not two.
        DevServer server(config);
        ASSERT_TRUE(server.Start());
        httplib::Client("127.0.0.1", server.Port()).Get("/netcheck");
    }
    EXPECT_EQ(Lines(folder / "record.jsonl").size(), 2u);
}

TEST(DevServerFiles, StartFailsWithALogLineWhenAFileCannotBeWritten) {
    ScratchFolder folder("mixsip-devserver");
    // Only one path is set per pass, so the log must name exactly that file.
    for (const char* which : {"record", "endpoints"}) {
        ServerConfig config;
        (std::string(which) == "record" ? config.recordFile : config.endpointsFile) =
            folder / "missing-folder" / "file";
        // Declared before the server, whose log callback refers to it, so the string outlives the
        // server.
        std::string logged;
        config.log = [&logged](const std::string& line) { logged += line; };
        DevServer server(config);
        EXPECT_FALSE(server.Start()) << which;
        EXPECT_NE(logged.find(std::string("cannot write the ") + which), std::string::npos)
            << logged;
    }
}

}  // namespace
}  // namespace tools::devserver
