/* The jobs of bench_image_job done with libvips through its C API, one process per job,
 * writing PNG with the same settings (zlib level 2, "up" filter). Threads come from
 * VIPS_CONCURRENCY (bench/compare_images.sh sets 1 for the fair table).
 *   bench_vips_job <job> <input.png> <output.png>
 * Bench only: the library never links libvips. */
#include <stdio.h>
#include <string.h>
#include <vips/vips.h>

static int save_png(VipsImage *image, const char *output) {
    return vips_pngsave(image, output, "compression", 2, "filter", VIPS_FOREIGN_PNG_FILTER_UP, NULL);
}

/* The box of the pixels that are not pure white. */
static int content_box(VipsImage *in, int *left, int *top, int *width, int *height) {
    double white[3] = {255, 255, 255};
    VipsArrayDouble *background = vips_array_double_new(white, 3);
    int failed = vips_find_trim(in, left, top, width, height, "background", background, "threshold", 0.0, NULL);
    vips_area_unref(VIPS_AREA(background));
    return failed;
}

static int make_alpha_trim(VipsImage *in, const char *output, VipsObject *scope) {
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 6);
    int left, top, width, height;
    double white[3] = {255, 255, 255}, clear[3] = {150, 255, 150};
    if (content_box(in, &left, &top, &width, &height) ||
        vips_extract_area(in, &t[0], left, top, width, height, NULL) ||
        vips_relational_const(t[0], &t[1], VIPS_OPERATION_RELATIONAL_NOTEQ, white, 3, NULL) ||
        vips_bandbool(t[1], &t[2], VIPS_OPERATION_BOOLEAN_OR, NULL) ||
        !(t[5] = vips_image_new_from_image(t[0], clear, 3)) || vips_ifthenelse(t[2], t[0], t[5], &t[3], NULL) ||
        vips_bandjoin2(t[3], t[2], &t[4], NULL))
        return -1;
    return save_png(t[4], output);
}

static int trim_image(VipsImage *in, const char *output, VipsObject *scope) {
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 1);
    int left, top, width, height;
    if (content_box(in, &left, &top, &width, &height) || vips_extract_area(in, &t[0], left, top, width, height, NULL))
        return -1;
    return save_png(t[0], output);
}

static int kernel_5x5(VipsImage *in, const char *output, VipsObject *scope) {
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 2);
    t[0] = vips_image_new_matrix(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) *VIPS_MATRIX(t[0], x, y) = 1;
    vips_image_set_double(t[0], "scale", 25);
    vips_image_set_double(t[0], "offset", 0);
    if (vips_conv(in, &t[1], t[0], "precision", VIPS_PRECISION_INTEGER, NULL)) return -1;
    return save_png(t[1], output);
}

static int brightness_contrast(VipsImage *in, const char *output, VipsObject *scope) {
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 1);
    /* (v - 128) * 1.2 + 138, as brightness 10 and contrast 20 do */
    if (vips_linear1(in, &t[0], 1.2, -15.6, "uchar", TRUE, NULL)) return -1;
    return save_png(t[0], output);
}

/* The input blended with itself moved by half its size, each weighted 1..255 by a mask that
 * falls linearly from its own centre to its border, as the library's linear mask does. */
static int make_tileable(VipsImage *in, const char *output, VipsObject *scope) {
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 20);
    int w = in->Xsize & ~1, h = in->Ysize & ~1;
    if (vips_extract_area(in, &t[0], 0, 0, w, h, NULL) || vips_wrap(t[0], &t[1], NULL) ||
        vips_xyz(&t[2], w, h, NULL) || vips_extract_band(t[2], &t[3], 0, NULL) ||
        vips_extract_band(t[2], &t[4], 1, NULL) || vips_linear1(t[3], &t[5], 2.0 / w, -1.0, NULL) ||
        vips_abs(t[5], &t[6], NULL) || vips_linear1(t[4], &t[7], 2.0 / h, -1.0, NULL) || vips_abs(t[7], &t[8], NULL) ||
        vips_relational(t[6], t[8], &t[9], VIPS_OPERATION_RELATIONAL_MORE, NULL) ||
        vips_ifthenelse(t[9], t[6], t[8], &t[10], NULL) || vips_linear1(t[10], &t[11], -254.0, 255.0, NULL) ||
        vips_wrap(t[11], &t[12], NULL) || vips_multiply(t[0], t[11], &t[13], NULL) ||
        vips_multiply(t[1], t[12], &t[14], NULL) || vips_add(t[13], t[14], &t[15], NULL) ||
        vips_add(t[11], t[12], &t[16], NULL) || vips_divide(t[15], t[16], &t[17], NULL) ||
        vips_cast_uchar(t[17], &t[18], NULL))
        return -1;
    return save_png(t[18], output);
}

/* A line fitted to the columns' mean lightness (Lab L), and every pixel's lightness moved
 * against it; libvips has no HSL, so Lab takes its place. */
static int adjust_illumination(VipsImage *in, const char *output, VipsObject *scope) {
    VipsImage **t = (VipsImage **) vips_object_local_array(scope, 12);
    int w = in->Xsize, h = in->Ysize;
    if (vips_colourspace(in, &t[0], VIPS_INTERPRETATION_LAB, NULL) || vips_extract_band(t[0], &t[1], 0, NULL) ||
        vips_shrinkv(t[1], &t[2], h, NULL) || vips_cast_double(t[2], &t[3], NULL))
        return -1;
    size_t size = 0;
    double *columns = vips_image_write_to_memory(t[3], &size);
    if (!columns) return -1;
    double sum_x = 0, sum_l = 0, sxx = 0, sxy = 0;
    for (int x = 0; x < w; ++x) sum_x += x, sum_l += columns[x];
    for (int x = 0; x < w; ++x) {
        double dx = x - sum_x / w;
        sxx += dx * dx, sxy += dx * columns[x];
    }
    g_free(columns);
    double slope = sxx > 0 ? sxy / sxx : 0;
    if (vips_xyz(&t[4], w, h, NULL) || vips_extract_band(t[4], &t[5], 0, NULL) ||
        vips_linear1(t[5], &t[6], -slope, w * 0.5 * slope, NULL) || vips_add(t[1], t[6], &t[7], NULL) ||
        vips_extract_band(t[0], &t[8], 1, "n", 2, NULL) || vips_bandjoin2(t[7], t[8], &t[9], NULL) ||
        vips_colourspace(t[9], &t[10], VIPS_INTERPRETATION_sRGB, NULL) || vips_cast_uchar(t[10], &t[11], NULL))
        return -1;
    return save_png(t[11], output);
}

int main(int argc, char **argv) {
    if (VIPS_INIT(argv[0])) vips_error_exit(NULL);
    if (argc != 4) {
        fprintf(stderr, "usage: %s <job> <input> <output>\n", argv[0]);
        return 2;
    }
    const char *job = argv[1], *input = argv[2], *output = argv[3];
    /* The trimming jobs read the picture twice (box, then crop), so they load it whole;
     * the others stream it. */
    int whole = strcmp(job, "kernel_5x5") != 0 && strcmp(job, "brightness_contrast") != 0;
    VipsImage *in = vips_image_new_from_file(input, "access", whole ? VIPS_ACCESS_RANDOM : VIPS_ACCESS_SEQUENTIAL, NULL);
    if (!in) vips_error_exit(NULL);
    VipsObject *scope = VIPS_OBJECT(vips_image_new());
    int failed = -1;
    if (!strcmp(job, "make_alpha_trim")) failed = make_alpha_trim(in, output, scope);
    else if (!strcmp(job, "trim_image")) failed = trim_image(in, output, scope);
    else if (!strcmp(job, "get_image_size")) {
        int left, top, width, height;
        failed = content_box(in, &left, &top, &width, &height);
    } else if (!strcmp(job, "kernel_5x5")) failed = kernel_5x5(in, output, scope);
    else if (!strcmp(job, "brightness_contrast")) failed = brightness_contrast(in, output, scope);
    else if (!strcmp(job, "make_tileable")) failed = make_tileable(in, output, scope);
    else if (!strcmp(job, "adjust_illumination")) failed = adjust_illumination(in, output, scope);
    if (failed) vips_error_exit("%s failed", job);
    g_object_unref(scope);
    g_object_unref(in);
    vips_shutdown();
    return 0;
}
