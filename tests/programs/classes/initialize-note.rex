/* An INITIALIZE that answers a note makes the creation's value an OBJECTION text, and the new
   instance ends; with OBJECTION trapped, error 58 is raised first */
x = ^^InitNote(5)
say x~isinstanceofclass('InitNote')
y = ^^InitNote(50)
say y
z = ^^InitNoteSub(99)
say z
signal on objection
w = ^^InitNote(12)
say 'not reached'
objection:
say condition('C') condition('D')
