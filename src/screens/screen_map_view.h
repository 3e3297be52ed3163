#pragma once
// The map view of the GUI manager that shows a screen's list (the program's by default).
class CHap;
class CMapView;

CMapView& MapViewOf(const CHap& screen);
