// A start window whose one picture box names a stored image cut short. Run
// through the program's own start, it must stop with a message that names
// the holder and the image, and a failing exit status, instead of opening.
#include "layout_builder.h"
#include "layout_table.h"
#include "toolkit/run_program.h"
#include "toolkit/tool_window.h"

#include <array>

namespace {

class FaultyWindow : public toolkit::ToolWindow {
public:
    FaultyWindow()
    {
        const std::array<viewer::LayoutEntry, 2> table{
            viewer::kFormLayout[0],
            viewer::LayoutEntry{.kind = viewer::ControlKind::PictureBox,
                                .name = "Picture2",
                                .index = 0,
                                .width = 2565,
                                .height = 1320,
                                .picture = ":/faults/cut_short.pic",
                                .tabIndex = 0}};
        viewer::buildFromLayout(*this, table);
    }
};

}  // namespace

int main(int, char** argv)
{
    return toolkit::runProgram<FaultyWindow>(argv[0]);
}
