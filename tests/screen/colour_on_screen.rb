# Where a colour first shows on an X screen, read from a window dump (`xwd -root -silent`)
# on standard input: prints "x y" of its first pixel, row by row, or exits 1 when it is not
# there. For windows whose place the program cannot ask for (a Wayland compositor's).
# Usage: xwd -root -silent | ruby colour_on_screen.rb RRGGBB
data = $stdin.binmode.read
fields = data.unpack("N25")
header_size, width, height, byte_order, bytes_per_line, colours = fields.values_at(0, 4, 5, 7, 12, 19)
wanted = ARGV.fetch(0).to_i(16)
pixels = data.byteslice(header_size + colours * 12, bytes_per_line * height)
order = byte_order.zero? ? "V*" : "N*"
height.times do |y|
  x = pixels.byteslice(y * bytes_per_line, width * 4).unpack(order).index { |p| (p & 0xFFFFFF) == wanted }
  next unless x
  puts "#{x} #{y}"
  exit 0
end
exit 1
