/* The plug-in's image jobs done by libvips through its C API, one process per job, each in
 * its plain form: rows read in order where the job allows, PNG written with the library's
 * settings (zlib level 2, "up" filter). Threads come from VIPS_CONCURRENCY
 * (bench/compare_images.sh sets 1). Also the test pictures and the comparison of outputs.
 *   bench_vips_job photo <side> <seed> <output>   a photo-like RGBA picture on a white margin
 *                                                  (.png, .tif as LZW, .jpg its colour only)
 *   bench_vips_job <job> <input...> <output...>    see the table in main
 *   bench_vips_job compare <ours> <peer> <most>    same size and bands, no channel further
 *                                                  apart than <most> levels
 *   bench_vips_job idle                            starts and stops libvips (the baseline)
 * Bench only: the library never links libvips. */
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <vips/vips.h>
#include <vips/vector.h>

static VipsImage *open_sequential(const char *file) {
    return vips_image_new_from_file(file, "access", VIPS_ACCESS_SEQUENTIAL, NULL);
}

static int save_png(VipsImage *image, const char *output) {
    return vips_pngsave(image, output, "compression", 2, "filter", VIPS_FOREIGN_PNG_FILTER_UP, NULL);
}

/* ---- the test picture ---- */

static uint32_t next_random(uint32_t *seed) {
    *seed = *seed * 1664525u + 1013904223u;
    return *seed >> 8;
}

/* Smooth random relief: random values on a grid of cells, blended between the corners. */
typedef struct {
    int cell, columns;
    float *values;
} relief;

static relief make_relief(int side, int cell, uint32_t *seed) {
    relief r = {cell, side / cell + 2, NULL};
    r.values = g_new(float, (size_t) r.columns * r.columns);
    for (int i = 0; i < r.columns * r.columns; ++i) r.values[i] = (float) (next_random(seed) % 2001) / 1000.0f - 1.0f;
    return r;
}

static float relief_at(const relief *r, int x, int y) {
    int cx = x / r->cell, cy = y / r->cell;
    float fx = (float) (x % r->cell) / r->cell, fy = (float) (y % r->cell) / r->cell;
    fx = fx * fx * (3 - 2 * fx), fy = fy * fy * (3 - 2 * fy);
    const float *row = r->values + (size_t) cy * r->columns + cx;
    float top = row[0] + (row[1] - row[0]) * fx, bottom = row[r->columns] + (row[r->columns + 1] - row[r->columns]) * fx;
    return top + (bottom - top) * fy;
}

static uint8_t channel_value(float v) { return (uint8_t) (v < 0 ? 0 : v > 255 ? 255 : v); }

/* Light and shade at four scales shared by the channels, a weaker tint of each channel's
 * own, grain on every pixel, an alpha of its own relief over the whole range, and a white
 * opaque margin of about 7 % of the side. */
static int photo(int side, uint32_t seed, const char *output) {
    enum { scales = 4, fields = 5 }; /* light, three tints, alpha */
    relief reliefs[fields][scales];
    const int cells[scales] = {side / 8, side / 32, side / 128, side / 512 > 2 ? side / 512 : 2};
    const float strengths[scales] = {60, 30, 15, 8};
    for (int f = 0; f < fields; ++f)
        for (int s = 0; s < scales; ++s) reliefs[f][s] = make_relief(side, cells[s], &seed);
    const int left = side * 300 / 4096, top = side * 200 / 4096, right = side * 3800 / 4096, bottom = side * 3900 / 4096;
    uint8_t *pixels = g_malloc((size_t) side * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            uint8_t *p = pixels + ((size_t) y * side + x) * 4;
            if (x < left || y < top || x >= right || y >= bottom) {
                p[0] = p[1] = p[2] = p[3] = 255;
                continue;
            }
            float light = 0, alpha = 128;
            for (int s = 0; s < scales; ++s) {
                light += strengths[s] * relief_at(&reliefs[0][s], x, y);
                alpha += strengths[s] * 2.2f * relief_at(&reliefs[4][s], x, y);
            }
            const float base[3] = {125, 115, 95};
            for (int c = 0; c < 3; ++c) {
                float v = base[c] + light + (float) (next_random(&seed) % 25) - 12;
                for (int s = 0; s < 2; ++s) v += strengths[s] * 0.5f * relief_at(&reliefs[c + 1][s], x, y);
                p[c] = channel_value(v);
            }
            p[3] = channel_value(alpha);
        }
    for (int f = 0; f < fields; ++f)
        for (int s = 0; s < scales; ++s) g_free(reliefs[f][s].values);
    VipsImage *image = vips_image_new_from_memory(pixels, (size_t) side * side * 4, side, side, 4, VIPS_FORMAT_UCHAR);
    if (!image) return -1;
    image->Type = VIPS_INTERPRETATION_sRGB;
    VipsImage *colour = NULL;
    int failed;
    if (g_str_has_suffix(output, ".tif"))
        failed = vips_tiffsave(image, output, "compression", VIPS_FOREIGN_TIFF_COMPRESSION_LZW, NULL);
    else if (g_str_has_suffix(output, ".jpg"))
        failed = vips_extract_band(image, &colour, 0, "n", 3, NULL) || vips_jpegsave(colour, output, "Q", 90, NULL);
    else
        failed = save_png(image, output);
    if (colour) g_object_unref(colour);
    g_object_unref(image);
    g_free(pixels);
    return failed;
}

/* ---- the box of the pixels that are not pure white ---- */

typedef struct {
    int left, top, right, bottom; /* inclusive; left > right when nothing counts */
} box;

/* One pass down the rows: a row that holds a pixel other than white lowers the top and
 * raises the bottom, and its first and last such pixel widen the sides. */
static int content_box(const char *file, box *found) {
    VipsImage *in = open_sequential(file);
    if (!in) return -1;
    const int width = in->Xsize, height = in->Ysize, bands = in->Bands, strip = 64;
    *found = (box){width - 1, height - 1, 0, 0};
    VipsRegion *region = vips_region_new(in);
    int failed = in->BandFmt != VIPS_FORMAT_UCHAR || bands < 3;
    for (int y0 = 0; y0 < height && !failed; y0 += strip) {
        VipsRect rows = {0, y0, width, y0 + strip <= height ? strip : height - y0};
        if ((failed = vips_region_prepare(region, &rows))) break;
        for (int y = y0; y < y0 + rows.height; ++y) {
            const uint8_t *p = (const uint8_t *) VIPS_REGION_ADDR(region, 0, y);
            int first = -1, last = -1;
            for (int x = 0; x < width; ++x, p += bands)
                if ((p[0] & p[1] & p[2]) != 255) {
                    if (first < 0) first = x;
                    last = x;
                }
            if (first < 0) continue;
            if (first < found->left) found->left = first;
            if (last > found->right) found->right = last;
            if (y < found->top) found->top = y;
            found->bottom = y;
        }
    }
    g_object_unref(region);
    g_object_unref(in);
    return failed;
}

/* The input cut to its box, read again from the top. */
static int cut_to_box(const char *file, VipsImage **out, VipsObject *scope) {
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 1);
    box b;
    if (content_box(file, &b) || b.left > b.right || b.top > b.bottom || !(t[0] = open_sequential(file))) return -1;
    return vips_extract_area(t[0], out, b.left, b.top, b.right - b.left + 1, b.bottom - b.top + 1, NULL);
}

/* ---- the jobs ---- */

/* The box cut out; the colours only, as the library writes a picture without its alpha. */
static int trim_image(char **files, VipsObject *scope) {
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 2);
    if (cut_to_box(files[0], &t[0], scope) || vips_extract_band(t[0], &t[1], 0, "n", 3, NULL)) return -1;
    return save_png(t[1], files[1]);
}

static int get_image_size(char **files, VipsObject *scope) {
    (void) scope;
    box b;
    if (content_box(files[0], &b)) return -1;
    printf("box %d %d %d %d\n", b.left, b.top, b.right, b.bottom);
    return 0;
}

/* The box cut out, white made transparent (150, 255, 150, 0), every other pixel opaque. */
static int make_alpha_trim(char **files, VipsObject *scope) {
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 7);
    double white[3] = {255, 255, 255}, clear[3] = {150, 255, 150};
    if (cut_to_box(files[0], &t[0], scope) || vips_extract_band(t[0], &t[1], 0, "n", 3, NULL) ||
        vips_relational_const(t[1], &t[2], VIPS_OPERATION_RELATIONAL_NOTEQ, white, 3, NULL) ||
        vips_bandbool(t[2], &t[3], VIPS_OPERATION_BOOLEAN_OR, NULL) ||
        !(t[4] = vips_image_new_from_image(t[1], clear, 3)) || vips_ifthenelse(t[3], t[1], t[4], &t[5], NULL) ||
        vips_bandjoin2(t[5], t[3], &t[6], NULL))
        return -1;
    return save_png(t[6], files[1]);
}

/* The colour picture with the alpha picture's colour laid over it by that alpha: kept
 * below 5, replaced from 251, else ((255 - a) x c1 + a x c2) / 255 truncated. */
static int merge_alpha_image(char **files, VipsObject *scope) {
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 14);
    if (!(t[0] = open_sequential(files[0])) || !(t[1] = open_sequential(files[1])) || t[0]->Xsize != t[1]->Xsize ||
        t[0]->Ysize != t[1]->Ysize || vips_extract_band(t[1], &t[2], 0, "n", 3, NULL) ||
        vips_extract_band(t[1], &t[3], 3, NULL) || vips_invert(t[3], &t[4], NULL) ||
        vips_multiply(t[0], t[4], &t[5], NULL) || vips_multiply(t[2], t[3], &t[6], NULL) ||
        vips_add(t[5], t[6], &t[7], NULL) || !(t[8] = vips_image_new_from_image1(t[7], 255)) ||
        vips_divide(t[7], t[8], &t[9], NULL) || vips_cast_uchar(t[9], &t[10], NULL) ||
        vips_relational_const1(t[3], &t[11], VIPS_OPERATION_RELATIONAL_MORE, 250, NULL) ||
        vips_ifthenelse(t[11], t[2], t[10], &t[12], NULL) ||
        vips_relational_const1(t[3], &t[13], VIPS_OPERATION_RELATIONAL_LESS, 5, NULL))
        return -1;
    VipsImage **u = (VipsImage **) vips_object_local_array(scope, 1);
    if (vips_ifthenelse(t[13], t[0], t[12], &u[0], NULL)) return -1;
    return save_png(u[0], files[2]);
}

/* One weight per place along a side: 255 x (distance from the border) / half, truncated,
 * at least 1, as the larger of the two distances' shares decides the mask. */
static VipsImage *side_weights(int length, int across) {
    const int half = length / 2;
    uint8_t *weights = g_malloc(length);
    for (int i = 0; i < length; ++i) {
        int folded = i < half ? i : length - 1 - i;
        int m = (int) (255 - 255 * ((double) (half - folded) / half));
        weights[i] = (uint8_t) (m < 1 ? 1 : m > 255 ? 255 : m);
    }
    VipsImage *line = across ? vips_image_new_from_memory_copy(weights, length, length, 1, 1, VIPS_FORMAT_UCHAR)
                             : vips_image_new_from_memory_copy(weights, length, 1, length, 1, VIPS_FORMAT_UCHAR);
    g_free(weights);
    return line;
}

static int save_grey(VipsImage *grey, const char *output, VipsObject *scope) {
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 2);
    VipsImage *bands[3] = {grey, grey, grey};
    /* Marked as colour, or the saver would take the second and third band for alpha. */
    return vips_bandjoin(bands, &t[0], 3, NULL) ||
           vips_copy(t[0], &t[1], "interpretation", VIPS_INTERPRETATION_sRGB, NULL) || save_png(t[1], output);
}

/* The linear blend with the copy moved by half, and its four working pictures: the moved
 * copy, the mask, and each side's share of the red channel, all 24-bit as the library
 * writes them. The input is read once into memory, as the wrap needs it whole. */
static int make_tileable(char **files, VipsObject *scope) {
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 22);
    if (!(t[0] = open_sequential(files[0]))) return -1;
    const int w = t[0]->Xsize & ~1, h = t[0]->Ysize & ~1;
    if (vips_extract_area(t[0], &t[1], 0, 0, w, h, NULL) || vips_extract_band(t[1], &t[2], 0, "n", 3, NULL) ||
        !(t[3] = vips_image_copy_memory(t[2])) || vips_wrap(t[3], &t[4], NULL) || save_png(t[4], files[1]) ||
        !(t[5] = side_weights(w, 1)) || !(t[6] = side_weights(h, 0)) || vips_replicate(t[5], &t[7], 1, h, NULL) ||
        vips_replicate(t[6], &t[8], w, 1, NULL) ||
        vips_relational(t[7], t[8], &t[9], VIPS_OPERATION_RELATIONAL_LESS, NULL) ||
        vips_ifthenelse(t[9], t[7], t[8], &t[10], NULL) || save_grey(t[10], files[2], scope) ||
        vips_wrap(t[10], &t[11], NULL) || vips_add(t[10], t[11], &t[12], NULL) ||
        vips_multiply(t[3], t[10], &t[13], NULL) || vips_multiply(t[4], t[11], &t[14], NULL) ||
        vips_add(t[13], t[14], &t[15], NULL) || vips_divide(t[15], t[12], &t[16], NULL) ||
        vips_cast_uchar(t[16], &t[17], NULL) || vips_extract_band(t[13], &t[18], 0, NULL) ||
        vips_divide(t[18], t[12], &t[19], NULL) || vips_cast_uchar(t[19], &t[20], NULL) ||
        save_grey(t[20], files[3], scope) || vips_extract_band(t[14], &t[21], 0, NULL))
        return -1;
    VipsImage **u = (VipsImage **) vips_object_local_array(scope, 2);
    if (vips_divide(t[21], t[12], &u[0], NULL) || vips_cast_uchar(u[0], &u[1], NULL) || save_grey(u[1], files[4], scope))
        return -1;
    return save_png(t[17], files[5]);
}

/* "Gaussian 5x5" (sum 52) over the colour; the library writes the result without alpha.
 * Without the vector path, the integer sums of the plain loop; with it, the weights are
 * scaled to a power of two and the result misses by up to 4 levels. */
static int gaussian(char **files, VipsObject *scope, gboolean vector) {
    vips_vector_set_enabled(vector);
    static const double weights[25] = {0, 1, 2, 1, 0, 1, 3, 4, 3, 1, 2, 4, 8, 4, 2, 1, 3, 4, 3, 1, 0, 1, 2, 1, 0};
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 4);
    if (!(t[0] = open_sequential(files[0])) || vips_extract_band(t[0], &t[1], 0, "n", 3, NULL) ||
        !(t[2] = vips_image_new_matrix_from_array(5, 5, weights, 25)))
        return -1;
    vips_image_set_double(t[2], "scale", 52);
    if (vips_conv(t[1], &t[3], t[2], "precision", VIPS_PRECISION_INTEGER, NULL)) return -1;
    return save_png(t[3], files[1]);
}

static int gaussian_5x5(char **files, VipsObject *scope) { return gaussian(files, scope, FALSE); }
static int gaussian_5x5_vector(char **files, VipsObject *scope) { return gaussian(files, scope, TRUE); }

/* Brightness 60 and contrast 70 of the editor: v x 1.4 - 0.2 on the colour, alpha kept. */
static int brightness_contrast(char **files, VipsObject *scope) {
    const double factor[4] = {1.4, 1.4, 1.4, 1}, shift[4] = {-0.2, -0.2, -0.2, 0};
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 2);
    if (!(t[0] = open_sequential(files[0])) || vips_linear(t[0], &t[1], factor, shift, 4, "uchar", TRUE, NULL))
        return -1;
    return save_png(t[1], files[1]);
}

/* Prints the largest difference of a channel, or why the pictures cannot be compared. */
static int compare(char **files, VipsObject *scope) {
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 4);
    if (!(t[0] = vips_image_new_from_file(files[0], NULL)) || !(t[1] = vips_image_new_from_file(files[1], NULL))) return -1;
    if (t[0]->Xsize != t[1]->Xsize || t[0]->Ysize != t[1]->Ysize || t[0]->Bands != t[1]->Bands) {
        printf("differ: %dx%dx%d against %dx%dx%d\n", t[0]->Xsize, t[0]->Ysize, t[0]->Bands, t[1]->Xsize, t[1]->Ysize,
               t[1]->Bands);
        return 1;
    }
    double most;
    if (vips_subtract(t[0], t[1], &t[2], NULL) || vips_abs(t[2], &t[3], NULL) || vips_max(t[3], &most, NULL)) return -1;
    printf("%s: %d levels apart at most\n", most <= atof(files[2]) ? "same" : "differ", (int) most);
    return most <= atof(files[2]) ? 0 : 1;
}

int main(int argc, char **argv) {
    if (VIPS_INIT(argv[0])) vips_error_exit(NULL);
    static const struct {
        const char *name;
        int files;
        int (*run)(char **files, VipsObject *scope);
    } jobs[] = {
        {"trim_image", 2, trim_image},                 /* input, output */
        {"get_image_size", 1, get_image_size},         /* input */
        {"make_alpha_trim", 2, make_alpha_trim},       /* input, output */
        {"merge_alpha_image", 3, merge_alpha_image},   /* colour, alpha, output */
        {"make_tileable", 6, make_tileable},           /* input, moved, mask, merge 1, merge 2, output */
        {"gaussian_5x5", 2, gaussian_5x5},             /* input, output */
        {"gaussian_5x5_vector", 2, gaussian_5x5_vector}, /* input, output */
        {"brightness_contrast", 2, brightness_contrast}, /* input, output */
        {"compare", 3, compare},                       /* ours, peer, levels */
    };
    const char *job = argc > 1 ? argv[1] : "";
    int failed = -1;
    if (!strcmp(job, "idle") && argc == 2)
        failed = 0;
    else if (!strcmp(job, "photo") && argc == 5)
        failed = photo(atoi(argv[2]), (uint32_t) strtoul(argv[3], NULL, 10), argv[4]);
    else
        for (size_t i = 0; i < sizeof jobs / sizeof jobs[0]; ++i)
            if (!strcmp(job, jobs[i].name) && argc == jobs[i].files + 2) {
                VipsObject *scope = VIPS_OBJECT(vips_image_new());
                failed = jobs[i].run(argv + 2, scope);
                g_object_unref(scope);
            }
    if (failed < 0) {
        fprintf(stderr, "%s: job '%s' failed or wrong arguments: %s\n", argv[0], job, vips_error_buffer());
        return 2;
    }
    vips_shutdown();
    return failed;
}
