// The few calls of the system's 2-D drawing library (libcairo) that write a PDF file, declared here so the program needs only its run-time library.
#pragma once

// The toolkit draws through this library already; these are its stable C entry points, with the
// status enumeration read as int (the library's enumeration is an int in its interface).
extern "C" {
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

cairo_surface_t* cairo_pdf_surface_create(const char* filename, double width_in_points, double height_in_points);
int cairo_surface_status(cairo_surface_t* surface);
void cairo_surface_finish(cairo_surface_t* surface);
void cairo_surface_destroy(cairo_surface_t* surface);
cairo_t* cairo_create(cairo_surface_t* target);
int cairo_status(cairo_t* cr);
void cairo_show_page(cairo_t* cr);
void cairo_destroy(cairo_t* cr);
const char* cairo_status_to_string(int status);
}
