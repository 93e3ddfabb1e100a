// The map drawn by Cairo into real files and read back: the SVG's stroke paths start on the
// tee and end where the replay says the ball ended, and the PNG is wide enough and marks the
// water's penalties where they happened.
#include "map/map_drawing.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "replay/input_log.h"
#include "map/map_file.h"
#include "replay/replay_driver.h"
#include "map/stroke_map.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

// The first three strokes of the scripted game: the third finds the water.
std::vector<InputEvent> firstThreeStrokes()
{
    std::ifstream in(std::string(PELMORA_SOURCE_DIR) + "/tests/e2e/data/scripted_game.log");
    ParsedLog log = parseInputLog(in);
    EXPECT_EQ(log.error, "");
    log.events.resize(12);   // a swing's three events, a camera key and a swing, two keys and a swing
    return log.events;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The points of every SVG path drawn as the ball's, in order: Cairo writes each as
// "M x y L x y ...", one M for each piece.
std::vector<std::vector<MapPoint>> svgStrokePaths(const std::string& svg)
{
    std::vector<std::vector<MapPoint>> paths;
    const std::string strokeStyle = "fill:none;stroke-width:" + std::to_string(int(strokeLineWidth)) + ";";
    for (std::size_t at = svg.find("<path "); at != std::string::npos; at = svg.find("<path ", at + 1)) {
        const std::string element = svg.substr(at, svg.find("/>", at) - at);
        if (element.find(strokeStyle) == std::string::npos)
            continue;
        const std::size_t d = element.find(" d=\"") + 4;
        std::istringstream commands(element.substr(d, element.find('"', d) - d));
        std::vector<MapPoint> points;
        std::string token;
        while (commands >> token) {
            if (token == "M" || token == "L")
                continue;
            MapPoint p{std::stod(token), 0};
            commands >> p.y;
            points.push_back(p);
        }
        paths.push_back(points);
    }
    return paths;
}

class MapDrawing : public testing::GameTest {
protected:
    MapDrawing()
    {
        recorder.start(game);
        ::testing::internal::CaptureStdout();
        runHeadless(game, firstThreeStrokes(), [this](const Game& played) { recorder.recordStep(played); });
        printed = ::testing::internal::GetCapturedStdout();
        recorder.finish(game, "The recording ran out");
    }
    ~MapDrawing() override
    {
        for (const std::string& path : files)
            std::remove(path.c_str());
    }

    // Into a file of this process's own: other builds may run the same test at the same time.
    std::string written(const std::string& name)
    {
        const std::string path = ::testing::TempDir() + "pelmora_" + std::to_string(getpid()) + "_" + name;
        MapFile file;
        EXPECT_TRUE(file.open(path)) << file.error();
        EXPECT_TRUE(file.write(recorder.map())) << file.error();
        files.push_back(path);
        return path;
    }

    StrokeMapRecorder recorder;
    std::string printed;              // what the replay said as it ended
    std::vector<std::string> files;   // written by the test, removed after it
};

TEST_F(MapDrawing, TheSvgPathsStartOnTheTeeAndEndWhereTheReplaySaysTheBallEnded)
{
    double x = 0, y = 0, z = 0;
    int strokes = 0, coins = 0;
    ASSERT_EQ(std::sscanf(printed.c_str(), "replay ended: strokes %d, coins %d, ball %lf %lf %lf",
                          &strokes, &coins, &x, &y, &z), 5) << printed;

    const std::vector<std::vector<MapPoint>> paths = svgStrokePaths(readFile(written("map.svg")));
    ASSERT_EQ(paths.size(), recorder.map().strokes.size());
    ASSERT_EQ(paths.size(), 3u);
    const MapPoint tee = mapPoint(0.75, 0.0);
    EXPECT_NEAR(paths.front().front().x, tee.x, 2.5);
    EXPECT_NEAR(paths.front().front().y, tee.y, 2.5);
    const MapPoint end = mapPoint(x, z);
    EXPECT_NEAR(paths.back().back().x, end.x, 0.01);
    EXPECT_NEAR(paths.back().back().y, end.y, 0.01);
}

// A pixel of an opaque image as red, green and blue from 0 to 1.
MapColour pixelAt(cairo_surface_t* image, MapPoint p)
{
    cairo_surface_flush(image);
    const unsigned char* row = cairo_image_surface_get_data(image) + int(p.y) * cairo_image_surface_get_stride(image);
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[int(p.x)];
    return {(argb >> 16 & 0xff) / 255.0, (argb >> 8 & 0xff) / 255.0, (argb & 0xff) / 255.0};
}

bool isWhite(const MapColour& c) { return c.red > 0.95 && c.green > 0.95 && c.blue > 0.95; }

TEST_F(MapDrawing, ThePngIsWideAndMarksTheWaterWhereTheBallWentIn)
{
    const SurfacePointer png(cairo_image_surface_create_from_png(written("map.png").c_str()), cairo_surface_destroy);
    ASSERT_EQ(cairo_surface_status(png.get()), CAIRO_STATUS_SUCCESS);
    EXPECT_GE(cairo_image_surface_get_width(png.get()), 1000);

    // The same map drawn without its marks: what lies at the splashes then is no mark.
    StrokeMap unmarked = recorder.map();
    unmarked.events.clear();
    const SurfacePointer plain(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, mapWidth, mapHeight), cairo_surface_destroy);
    {
        const CairoPointer cr(cairo_create(plain.get()), cairo_destroy);
        drawStrokeMap(cr.get(), unmarked);
    }

    int splashes = 0;
    for (const MapEvent& event : recorder.map().events) {
        if (event.kind != MapEvent::Kind::water)
            continue;
        ++splashes;
        const MapPoint at = mapPoint(event.where.x, event.where.z);
        const MapPoint inside{at.x, at.y - 6};   // in the mark's white disc, clear of its cross
        EXPECT_TRUE(isWhite(pixelAt(png.get(), inside))) << "no mark at the splash " << at.x << ", " << at.y;
        EXPECT_FALSE(isWhite(pixelAt(plain.get(), inside)));
        const MapColour centre = pixelAt(png.get(), at);
        EXPECT_GT(centre.red, 0.6);
        EXPECT_LT(centre.green, 0.35) << "the cross is red";
    }
    EXPECT_GE(splashes, 1) << "the third stroke of the scripted game finds the water";
}

}  // namespace
}  // namespace pelmora
