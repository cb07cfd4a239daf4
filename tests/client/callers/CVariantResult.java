/** The answer of DO_COMMAND_LINE_EX, which the client library fills. */
public class CVariantResult {
    public int mReturnVal;
    public int mType;
    public String mValueString;
    public short mValueShort;
    public int mValueInt;
    public float mValueFloat;
    public double mValueDouble;
    public long mValueLong;
    public boolean mValueBoolean;
    public byte mValueByte;
    public char mValueChar;
}
