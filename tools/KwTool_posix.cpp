// kwtool's entry outside Windows: the arguments arrive as UTF-8.
#include "tools/KwTool.h"

int main(int argc, char** argv)
{
    return KwTool::Main(argc, argv);
}
