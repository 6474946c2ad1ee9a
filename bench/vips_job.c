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
    if (failed) vips_error_exit("%s failed", job);
    g_object_unref(scope);
    g_object_unref(in);
    vips_shutdown();
    return 0;
}
