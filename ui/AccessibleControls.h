// What screen readers are told about the window's own controls: the form is a window, the spin
// field a spin button with its value and range, the link a link that can be pressed.
#pragma once

/// Registers the accessible interfaces of TForm1, SpinEdit and LinkLabel (once per process).
void InstallAccessibleControls();
