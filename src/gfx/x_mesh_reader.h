#pragma once
// The project's own reader of text ".x" mesh files, the subset the game's meshes use: frames with
// their transform matrices, meshes with faces of any size, normals, texture coordinates, material
// lists with inline or named materials, and texture file names. Templates and every other object
// are passed over whole. Binary and compressed files are refused, as is anything that does not
// read as that subset: a count beyond the file, an index out of range, a number that is not
// finite, a coordinate, normal or matrix entry beyond a million (or a vertex a frame moves there), a
// material named but never given, frames nested deeper than 64, a file that ends early, and a file
// that would take more memory than sixteen times its size (plus a megabyte) once read: a material
// named again is shared, not copied, but every reference still adds a subset.
//
// The result is the mesh as Direct3D's loader gives it: every mesh of the file with its frames'
// transforms applied (normals by the inverse transpose, then normalised), one vertex per distinct
// (position, normal) corner, faces fanned into triangles with their winding kept, the triangles of
// each material together in material order. Each mesh adds its own materials (one white material
// for a mesh without a list). Coordinates stay the file's: left-handed, v growing downwards.
#include <string>
#include <string_view>

#include "gfx/mesh.h"

// Fills the mesh's vertices, indices, subsets, materials and texture names (not its textures).
// False with a reason, the mesh then partly filled, when the text is not a mesh of that subset.
bool ReadXMesh(std::string_view bytes, CMesh& mesh, std::string& error);
