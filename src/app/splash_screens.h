#pragma once
// The pictures shown between start-up and the main menu.

// Clears the screen, then fades in the publisher's picture, cross-fades to the title picture and,
// after a pause that a key press or a click cuts short, to the third picture. A picture that cannot
// be loaded is passed over. Returns 0.
int ShowSplashScreens();
