// The icon maker run as it is built: what it renders is what data/icons holds, and each icon
// shows the game: the ball and the green inside a disc, transparent around it, or for a
// maskable icon filling the square, the ball inside the circle no launcher's mask cuts.
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A decoded PNG, four bytes a pixel in rows without padding; problem stays empty when the whole
// file was read.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<png_byte> rgba;
    std::string problem;

    // No range check, so x and y must lie inside the image. At width 48, pixel (1, 2) starts at
    // byte (2 * 48 + 1) * 4 = 388.
    const png_byte* pixel(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
};

// Reads in libpng's two stages, the header and then the pixels. A failure in either comes back in
// problem, so callers check that before touching a pixel.
Image readPng(const std::string& path)
{
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        image.problem = path + ": " + png.message;
        return image;
    }
    // libpng converts whatever the file stores to 8-bit RGBA. The format must be set before
    // PNG_IMAGE_SIZE, which works out the buffer's size from it.
    png.format = PNG_FORMAT_RGBA;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr))
        image.problem = path + ": " + png.message;
    return image;
}

// Splits on white space and stops at the first word that is not a number: "48 96" gives 48 and 96,
// an empty list gives no sizes.
std::vector<int> sizesOf(const char* list)
{
    std::istringstream in(list);
    std::vector<int> sizes;
    for (int size; in >> size;)
        sizes.push_back(size);
    return sizes;
}

std::vector<int> iconSizes() { return sizesOf(PELMORA_ICON_SIZES); }

// Has to match the names the tool gives its files: 48 and true make pelmora-maskable-48.png.
std::string iconName(int size, bool maskable)
{
    return (maskable ? "pelmora-maskable-" : "pelmora-") + std::to_string(size) + ".png";
}

std::string committedIcon(int size, bool maskable = false) { return std::string(PELMORA_ICON_DIR) + "/" + iconName(size, maskable); }

// Grey means the channels lie less than 25 apart: (200, 205, 210) passes, (100, 100, 100) is too
// dark. Alpha is not looked at.
bool isBall(const png_byte* p)   // light grey
{
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 25 && p[0] > 120;
}

// Green must lead red and blue by more than 40 each: (60, 140, 50) passes. The sums are made in
// int, so they do not wrap at 255.
bool isGreen(const png_byte* p) { return p[1] > p[0] + 40 && p[1] > p[2] + 40; }

// Goes through the shell, which splits the arguments at spaces and drops the tool's error text.
// Gives the exit code, or -1 when there was no normal exit, which matches no code the tests
// expect.
int run(const std::string& arguments)
{
    const int status = std::system((std::string(PELMORA_MAKE_ICONS) + " " + arguments + " 2>/dev/null").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Icons, TheCommittedIconsAreTheToolsWork)
{
    char pattern[] = "/tmp/pelmora-icons-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    // One run for each icon: in the sanitizer build, LeakSanitizer's own tracer crashes at the
    // exit of a run that has drawn five icons or more (a signal 11 in the tracer, not the tool).
    for (const int size : iconSizes())
        ASSERT_EQ(run(folder + " " + std::to_string(size)), 0) << size;
    for (const int size : sizesOf(PELMORA_MASKABLE_ICON_SIZES))
        ASSERT_EQ(run("--maskable " + folder + " " + std::to_string(size)), 0) << size;
    // Both kinds go into one list, the flag telling them apart, so that they pass the same
    // comparison.
    std::vector<std::pair<int, bool>> icons;
    for (const int size : iconSizes())
        icons.emplace_back(size, false);
    for (const int size : sizesOf(PELMORA_MASKABLE_ICON_SIZES))
        icons.emplace_back(size, true);
    for (const auto& [size, maskable] : icons) {
        const Image made = readPng(folder + "/" + iconName(size, maskable));
        const Image committed = readPng(committedIcon(size, maskable));
        ASSERT_EQ(made.problem, "");
        ASSERT_EQ(committed.problem, "") << "make them again with the icons target";
        // Equal sides mean equal buffers, so the loop below can use one index for both.
        ASSERT_EQ(made.width, committed.width);
        ASSERT_EQ(made.height, committed.height);
        // Mesa may round a few edges otherwise from one version to the next
        int differing = 0;
        for (std::size_t i = 0; i < made.rgba.size(); i += 4)
            for (int c = 0; c < 4; ++c)
                if (std::abs(made.rgba[i + c] - committed.rgba[i + c]) > 8) {
                    // Counts pixels, not channels: the first channel more than 8 off settles the
                    // pixel.
                    ++differing;
                    break;
                }
        // Half a percent of the pixels may differ: at 48 px, 2304 / 200 allows 11.
        EXPECT_LE(differing, size * size / 200) << size << " px: the committed icon is not the tool's; "
                                                << "make it again with the icons target";
    }
    std::filesystem::remove_all(folder);
}

// Looks at the committed files alone; the tool is not run here.
TEST(Icons, EachShowsTheBallOnTheGreenInADisc)
{
    for (const int size : iconSizes()) {
        const Image icon = readPng(committedIcon(size));
        ASSERT_EQ(icon.problem, "");
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        for (const auto& corner : {std::pair{0, 0}, std::pair{size - 1, 0}, std::pair{0, size - 1}, std::pair{size - 1, size - 1}})
            EXPECT_EQ(icon.pixel(corner.first, corner.second)[3], 0) << size << " px: a corner is not transparent";
        EXPECT_EQ(icon.pixel(size / 2, size / 2)[3], 255) << size << " px";

        double covered = 0;   // in whole pixels, the disc's smoothed edge counted by its alpha
        int opaque = 0, green = 0, ball = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const png_byte* p = icon.pixel(x, y);
                covered += p[3] / 255.0;
                // The smoothed edge adds to the covered area but not to the colour counts, whose
                // shares are of opaque pixels.
                if (p[3] != 255)
                    continue;
                ++opaque;
                green += isGreen(p);
                ball += isBall(p);
            }
        // At 48 px the radius is 23.5 and the disc about 1735 pixels, so covered may be some 17
        // off.
        const double radius = size / 2.0 - 0.5;   // half a pixel clear of the border
        const double disc = 3.14159 * radius * radius;
        EXPECT_NEAR(covered, disc, disc * 0.01) << size << " px: what is drawn is not the disc";
        // More than two fifths of the opaque pixels must be green, and more than a twentieth ball.
        EXPECT_GT(green, opaque * 2 / 5) << size << " px: too little of the green";
        EXPECT_GT(ball, opaque / 20) << size << " px: too little of the ball";
    }
}

TEST(Icons, EachMaskableFillsItsSquareWithTheBallInTheSafeCircle)
{
    for (const int size : sizesOf(PELMORA_MASKABLE_ICON_SIZES)) {
        const Image icon = readPng(committedIcon(size, true));
        ASSERT_EQ(icon.problem, "");
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // At 192 px this is 76.8 pixels from the centre.
        const double safe = 0.4 * size;   // the radius a launcher's mask keeps
        int transparent = 0, green = 0, ballInside = 0, ballOutside = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const png_byte* p = icon.pixel(x, y);
                transparent += p[3] != 255;
                green += isGreen(p);
                if (!isBall(p))
                    continue;
                // Measured from the pixel's middle, so both halves count alike: at 192 px, columns
                // 95 and 96 lie at -0.5 and 0.5.
                const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
                // The condition picks which counter goes up; comparing squares spares a square
                // root.
                ++(dx * dx + dy * dy <= safe * safe ? ballInside : ballOutside);
            }
        EXPECT_EQ(transparent, 0) << size << " px: a maskable icon fills its square";
        EXPECT_GT(green, size * size * 2 / 5) << size << " px: too little of the green";
        EXPECT_GT(ballInside, size * size / 25) << size << " px: too little of the ball in the safe circle";
        // Leaves room for a few stray light grey pixels: with 4000 inside, at most 199 may lie
        // outside.
        EXPECT_LT(ballOutside, ballInside / 20) << size << " px: the ball reaches past the safe circle";
    }
}

// Exit code 2 stands for arguments the tool turns down: a missing folder or size, a size that is
// not a plain number, or one too small or too large.
TEST(Icons, TheToolRefusesWhatItCannotMake)
{
    for (const char* arguments : {"", "/tmp", "/tmp 48x48", "/tmp 8", "/tmp 4096", "--maskable", "--maskable /tmp"})
        EXPECT_EQ(run(arguments), 2) << "make_icons " << arguments;
    // These arguments are well formed but the folder does not exist, and that failure has its own
    // code, 1.
    EXPECT_EQ(run("/nonexistent/folder 48"), 1);
}

}  // namespace
