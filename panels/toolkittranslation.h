// The toolkit's own texts (the fields' edit menu) in Simplified Chinese, as the window's are.
#pragma once

namespace panels {

// Installs Qt's Simplified Chinese translation the first time it is called; later calls do
// nothing. Looked for in the folder "translations" beside the program, where the Windows
// packages put it, then in the program's resources, then in the toolkit's own folder of
// translations. Without the file the
// toolkit's texts stay as they are.
void loadToolkitTranslation();

} // namespace panels
