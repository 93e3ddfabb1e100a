// The picture of a page of text as the game's window draws its intro pages, for comparing
// with a screenshot of the game: the text of file PAGE in an 800 × 600 window of its own,
// written as a binary PPM to PICTURE. Usage: draw_page PAGE PICTURE
#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "render/text_page.h"

namespace {

constexpr int width = 800;   // the game's window, as it opens
constexpr int height = 600;
std::string page;
std::string picture;

void drawAndWrite()
{
    pelmora::drawTextPage(page);
    glReadBuffer(GL_BACK);
    glFinish();
    std::vector<unsigned char> rgb(std::size_t(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::ofstream out(picture, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int row = height - 1; row >= 0; --row)   // the picture's first row is the window's top
        out.write(reinterpret_cast<const char*>(rgb.data() + std::size_t(row) * width * 3), width * 3);
    std::exit(out ? 0 : 1);
}

void reshape(int w, int h) { glViewport(0, 0, w, h); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: draw_page PAGE PICTURE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    page = text.str();
    picture = argv[2];
    int toolkitArgc = 1;
    glutInit(&toolkitArgc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    glutCreateWindow("page reference");
    glutReshapeFunc(reshape);
    glutDisplayFunc(drawAndWrite);
    glutMainLoop();
}
